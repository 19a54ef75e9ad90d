#!/bin/bash
# A timed session in a real window: test 1 of the sample school gets a time
# limit of one minute and a title, and the log holds a session of Иванов И.
# that he stopped 50 seconds ago, so his next session has the 10 seconds
# left of its clock. The status line shows his name and the time left, the
# time runs out on the message item, and the result says so; the session
# ends with an ordinary mark record and its side record says why. Leaves
# pictures of both screens as build/realwindow_timed_session*.png.
#
#   bash zunta_timed_session.sh BUILD-DIR
#
# Every wait is bounded, so the test fails instead of hanging.
set -u

# shellcheck source-path=SCRIPTDIR source=../support/x_session.bash
source "$(dirname "$0")/../support/x_session.bash"

# The 12 bytes of a log stamp for a time `date` reads ("-50 seconds"):
# day, month, year, hour, minute, second as 16-bit little-endian words.
stamp_of() {
  local word
  for word in $(date -d "$1" '+%-d %-m %Y %-H %-M %-S'); do
    printf '\\x%02x\\x%02x' $((word & 255)) $((word >> 8))
  done
}

if [ "${1:-}" != "--inside" ]; then
  prepare_x_run "${1:-}" zunta zunta-sample
  need_tools od xwd python3 date
  make_school "$work"
  printf '{"format": 1, "settings": {"title": "География", "time_limit_minutes": 1}}\n' >"$work/Test001.jsn"
  # Start: length, 1A, "Иванов И. (5А)" in cp866, test 1, the stamp; abort: length, 1B, the stamp.
  stopped=$(stamp_of "-50 seconds")
  # shellcheck disable=SC2059  # the stamp is printf escapes
  printf "\x0f\x1a\x88\xa2\xa0\xad\xae\xa2 \x88. (5\x80)\x01${stopped}\x01\x1b${stopped}" >"$work/Statist.prn"
  cp "$work/Statist.prn" "$work/before.prn"
  run_inside_x 100 "$build" "$work"
fi

build=$2
work=$3
zunta=$build/zunta

cd "$work" || fail "no work folder"
start_zunta "$work"

press Return  # "Выполнять задания"
press Return  # class 5А
press Return  # Иванов И.
press Return  # test 1: the message item, with at most 10 seconds left
sleep 1
screenshot "$build/realwindow_timed_session.png"
# The time runs out with the message on the screen.
sleep 11
screenshot "$build/realwindow_timed_session_result.png"
press Return    # the result
press End Return  # the main menu: "Выход"

finish_zunta

before=$(od -An -tx1 -v before.prn | tr -d ' \n')
log=$(od -An -tx1 -v Statist.prn | tr -d ' \n')
start=$(printf '\x1a\x88\xa2\xa0\xad\xae\xa2 \x88. (5\x80)' | od -An -tx1 -v | tr -d ' \n')
# The stopped session as it was, then the new one: its start and, no item
# answered of 7 points, the mark 1 (31).
case $log in
  ${before}0f${start}01????????????????????????020c31????????????????????????) ;;
  *) fail "unexpected session log: $log" ;;
esac
grep -q '"end":"time_up"' Statist.jsl || fail "the side record does not say the time ran out: $(cat Statist.jsl)"
grep -q '"mark":1' Statist.jsl || fail "the side record lacks the mark: $(cat Statist.jsl)"
echo "zunta_timed_session: passed"
