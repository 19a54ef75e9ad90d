#!/bin/bash
# Starts zunta the way a desktop entry does (its Exec line) under a virtual X
# server and leaves it again through the main menu:
#   pupil    Down, Enter: the pupils' menu has "Выход" second, so this ends
#            the program only in pupil mode (in teacher mode the password
#            dialog would take the keys and the program would not end);
#   teacher  Enter confirms the empty password of a fresh folder, the pupil
#            editor adds the class "5A", then "Выход".
# The data folder is the one the entry chooses from HOME, XDG_DATA_HOME and
# ZUNTA_DATA, as set by the caller.
#
#   bash desktop_session.sh ENTRY-FILE ROOT pupil|teacher OUTPUT-FILE
#
# ROOT is put before the program's path from the Exec line (empty for an
# installed entry, the DESTDIR of an installation tree otherwise). What the
# program writes to standard output lands in OUTPUT-FILE. Every wait is
# bounded.
set -u

fail() {
  echo "desktop_session: $*" >&2
  exit 1
}

if [ "${1:-}" != "--inside" ]; then
  entry=${1:?usage: desktop_session.sh ENTRY-FILE ROOT pupil\|teacher OUTPUT-FILE}
  root=${2?}
  mode=${3:?}
  output=${4:?}
  for tool in xvfb-run xdotool timeout; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps installs it)"
  done
  timeout -k 5 100 xvfb-run -a -s "-screen 0 1600x1200x24" bash "$0" --inside "$entry" "$root" "$mode" "$output"
  status=$?
  [ $status -eq 124 ] && fail "$mode: timed out"
  exit $status
fi

entry=$2
root=$3
mode=$4
output=$5
# SDL's OpenGL driver leaves a few untraceable bytes at exit in a sanitizer build.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ -n "$exec_line" ] || fail "$entry has no Exec line"
read -r -a command <<<"$exec_line"
command[0]=$root${command[0]}

LANG=C.UTF-8 "${command[@]}" >"$output" 2>"$output.err" &
pid=$!
wid=$(timeout 20 xdotool search --sync --class '^zunta$' | head -n 1)
if [ -z "$wid" ]; then
  kill $pid 2>/dev/null
  cat "$output.err" >&2
  fail "$mode: no zunta window appeared"
fi
xdotool windowfocus --sync "$wid" 2>/dev/null
# The pointer in a corner highlights no menu item.
xdotool mousemove 0 0
sleep 0.5

press() {
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.4
  done
}

case $mode in
  pupil)
    press Down Return
    ;;
  teacher)
    press Return              # the password dialog, empty password
    press Down Down Down Return  # "Редактор учащихся"
    press Insert
    xdotool type --delay 120 5A
    press Return Escape       # the new class; back to the main menu
    press End Return          # "Выход"
    ;;
  *) fail "unknown mode $mode" ;;
esac

for _ in $(seq 1 50); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.2
done
if kill -0 $pid 2>/dev/null; then
  kill $pid
  wait $pid 2>/dev/null
  fail "$mode: zunta did not end through its exit item"
fi
wait $pid
status=$?
if [ $status -ne 0 ]; then
  cat "$output.err" >&2
  fail "$mode: exit code $status"
fi
exit 0
