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

# shellcheck source-path=SCRIPTDIR source=../support/x_session.bash
source "$(dirname "$0")/../support/x_session.bash"

if [ "${1:-}" != "--inside" ]; then
  entry=${1:?usage: desktop_session.sh ENTRY-FILE ROOT pupil\|teacher OUTPUT-FILE}
  root=${2?}
  mode=${3:?}
  output=${4:?}
  need_tools xvfb-run xdotool timeout
  run_inside_x --label "$mode" 100 "$entry" "$root" "$mode" "$output"
fi

entry=$2
root=$3
mode=$4
output=$5
quiet_gl_leaks

exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ -n "$exec_line" ] || fail "$entry has no Exec line"
read -r -a command <<<"$exec_line"
command[0]=$root${command[0]}

LANG=C.UTF-8 "${command[@]}" >"$output" 2>"$output.err" &
pid=$!
find_zunta_window $pid "$output.err" "$mode: no zunta window appeared"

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

if ! await_end $pid; then
  wait $pid 2>/dev/null
  fail "$mode: zunta did not end through its exit item"
fi
await_success $pid "$output.err" || fail "$mode: exit code $status"
exit 0
