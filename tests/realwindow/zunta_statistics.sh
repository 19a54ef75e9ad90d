#!/bin/bash
# The statistics in a real window: on the sample school with a session log
# holding one finished session, the teacher opens the results of test 1,
# opens the session, tries to print it on a machine without a printer and
# cancels, and goes back through every dialog to the main menu's exit item.
# Checks the sign-off, the exit code and that the log was only read.
#
#   bash zunta_statistics.sh BUILD-DIR
#
# Every wait is bounded, so the test fails instead of hanging.
set -u

fail() {
  echo "zunta_statistics: $*" >&2
  exit 1
}

if [ "${1:-}" != "--inside" ]; then
  build=$(cd "${1:?usage: zunta_statistics.sh BUILD-DIR}" && pwd)
  root=$(cd "$(dirname "$0")/../.." && pwd)
  for program in zunta zunta-sample; do
    [ -x "$build/$program" ] || fail "$build/$program is not built"
  done
  for tool in xvfb-run xdotool timeout cmp; do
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
# No printer: the reports meet the not-ready box at once.
unset ZUNTA_PRINTER

cd "$work" || fail "no work folder"
# Иванов И. of 5А took test 1 on 21.12.1997 at 10:30:05: one right answer,
# mark 4 at 10:41:00. Start: length, 1A, "Иванов И. (5А)" in cp866, test,
# stamp (day, month, year, hour, minute, second as 16-bit little-endian words).
stamp_start='\x15\x00\x0c\x00\xcd\x07\x0a\x00\x1e\x00\x05\x00'
stamp_end='\x15\x00\x0c\x00\xcd\x07\x0a\x00\x29\x00\x00\x00'
printf "\x0f\x1a\x88\xa2\xa0\xad\xae\xa2 \x88. (5\x80)\x01${stamp_start}\x01\x01\x02\x0c4${stamp_end}" >Statist.prn
cp Statist.prn log-before

LANG=C.UTF-8 "$zunta" /T >stdout.txt 2>stderr.txt &
pid=$!
wid=$(timeout 20 xdotool search --sync --class '^zunta$' | head -n 1)
[ -n "$wid" ] || { kill $pid; cat stderr.txt >&2; fail "no zunta window appeared"; }
xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool mousemove 0 0
sleep 0.5

press() {
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.4
  done
}

press Return                # the empty teacher password
press Down Down Down Down Return  # "Статистика"
press Return                # class 5А
press Return                # test 1
press Return                # Иванов И.: the session
press F5 Return             # print: the printer is to be made ready
press Escape                # not ready: Cancel
press Escape End Return     # the session's menu: "Выход"
press Escape End Return     # the results' menu: "Выход"
press Escape                # the test chooser
press Escape                # the class list
press End Return            # the main menu: "Выход"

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
cmp -s Statist.prn log-before || fail "the statistics changed the session log"
echo "zunta_statistics: passed"
