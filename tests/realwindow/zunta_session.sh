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

# shellcheck source-path=SCRIPTDIR source=../support/x_session.bash
source "$(dirname "$0")/../support/x_session.bash"

if [ "${1:-}" != "--inside" ]; then
  prepare_x_run "${1:-}" zunta zunta-sample
  need_tools od
  make_school "$work"
  run_inside_x 100 "$build/zunta" "$work"
fi

zunta=$2
work=$3

cd "$work" || fail "no work folder"
start_zunta "$work"

press Return        # "Выполнять задания"
press Return        # class 5А
press Return        # the first pupil
press Return        # test 1
press Return        # the message item
press Escape Down Return  # the session menu: abort
press Return        # "Да"
press End Return    # the main menu: "Выход"

finish_zunta

[ -f Statist.prn ] || fail "no session log"
log=$(od -An -tx1 -v Statist.prn | tr -d ' \n')
# Start record: length, 1A, "Иванов И. (5А)" in cp866, test 1, a stamp; then the abort record.
start=$(printf '\x1a\x88\xa2\xa0\xad\xae\xa2 \x88. (5\x80)' | od -An -tx1 -v | tr -d ' \n')
case $log in
  0f${start}01????????????????????????011b????????????????????????) ;;
  *) fail "unexpected session log: $log" ;;
esac
echo "zunta_session: passed"
