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
  prepare_x_run "${1:-}" zunta zunta-sample
  need_tools cmp
  make_school "$work"
  run_inside_x 100 "$build/zunta" "$work"
fi

zunta=$2
work=$3
# No printer: the reports meet the not-ready box at once.
unset ZUNTA_PRINTER

cd "$work" || fail "no work folder"
# The finished session of Иванов И.: one right answer.
write_finished_session Statist.prn '\x01\x01'
cp Statist.prn log-before

start_zunta "$work" /T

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

finish_zunta
cmp -s Statist.prn log-before || fail "the statistics changed the session log"
echo "zunta_statistics: passed"
