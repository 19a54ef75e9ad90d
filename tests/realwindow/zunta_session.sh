#!/bin/bash
# zunta in a real window: starts on the sample school under a virtual X
# server, a pupil begins test 1 and abandons it, then the program is left
# through the main menu's exit item. Checks the sign-off, the exit code and
# the records the session left in the log.
#
#   bash zunta_session.sh BUILD-DIR
#
# Every wait is bounded, so the test fails instead of hanging.
set -u

fail() {
  echo "zunta_session: $*" >&2
  exit 1
}

if [ "${1:-}" != "--inside" ]; then
  build=$(cd "${1:?usage: zunta_session.sh BUILD-DIR}" && pwd)
  root=$(cd "$(dirname "$0")/../.." && pwd)
  for program in zunta zunta-sample; do
    [ -x "$build/$program" ] || fail "$build/$program is not built"
  done
  for tool in xvfb-run xdotool timeout od; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps installs it)"
  done
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  "$build/zunta-sample" "$root/samples/school.txt" "$work" || fail "cannot build the sample school"
  timeout -k 5 100 xvfb-run -a -s "-screen 0 1600x1200x24" bash "$0" --inside "$build/zunta" "$work"
  status=$?
  [ $status -eq 124 ] && fail "timed out"
  exit $status
fi

zunta=$2
work=$3
# SDL's OpenGL driver leaves a few untraceable bytes at exit in a sanitizer build.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

cd "$work" || fail "no work folder"
LANG=C.UTF-8 "$zunta" >stdout.txt 2>stderr.txt &
pid=$!
# Found by its class: with a UTF-8 locale the title is stored as UTF-8, which
# xdotool's name search does not read.
wid=$(timeout 20 xdotool search --sync --class '^zunta$' | head -n 1)
[ -n "$wid" ] || { kill $pid; cat stderr.txt >&2; fail "no zunta window appeared"; }
xdotool windowfocus --sync "$wid" 2>/dev/null
# Park the pointer in a corner so it highlights no menu item.
xdotool mousemove 0 0
sleep 0.5

press() {
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.4
  done
}

press Return        # "Выполнять задания"
press Return        # class 5А
press Return        # the first pupil
press Return        # test 1
press Return        # the message item
press Escape Down Return  # the session menu: abort
press Return        # "Да"
press End Return    # the main menu: "Выход"

for _ in $(seq 1 50); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.2
done
if kill -0 $pid 2>/dev/null; then
  kill $pid
  fail "zunta did not end through its exit item"
fi
wait $pid
status=$?
[ $status -eq 0 ] || { cat stderr.txt >&2; fail "exit code $status"; }

printf 'ZUNTA, версия 2.0: работа завершена.\n\n' >expected.txt
cmp -s stdout.txt expected.txt || fail "unexpected console output: $(od -c stdout.txt | head -5)"

[ -f Statist.prn ] || fail "no session log"
log=$(od -An -tx1 -v Statist.prn | tr -d ' \n')
# Start record: length, 1A, "Иванов И. (5А)" in cp866, test 1, a stamp; then the abort record.
start=$(printf '\x1a\x88\xa2\xa0\xad\xae\xa2 \x88. (5\x80)' | od -An -tx1 -v | tr -d ' \n')
case $log in
  0f${start}01????????????????????????011b????????????????????????) ;;
  *) fail "unexpected session log: $log" ;;
esac
echo "zunta_session: passed"
