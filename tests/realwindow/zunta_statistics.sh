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

# shellcheck source-path=SCRIPTDIR source=../support/x_session.bash
source "$(dirname "$0")/../support/x_session.bash"

if [ "${1:-}" != "--inside" ]; then
  build=$(cd "${1:?usage: zunta_statistics.sh BUILD-DIR}" && pwd)
  root=$(cd "$(dirname "$0")/../.." && pwd)
  need_built "$build" zunta zunta-sample
  need_tools xvfb-run xdotool timeout cmp
  make_work_folder
  "$build/zunta-sample" "$root/samples/school.txt" "$work" || fail "cannot build the sample school"
  run_inside_x 100 "$build/zunta" "$work"
fi

zunta=$2
work=$3
quiet_gl_leaks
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
find_zunta_window $pid stderr.txt "no zunta window appeared"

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

await_end $pid || fail "zunta did not end through its exit item"
await_success $pid stderr.txt || fail "exit code $status"
expect_sign_off stdout.txt
cmp -s Statist.prn log-before || fail "the statistics changed the session log"
echo "zunta_statistics: passed"
