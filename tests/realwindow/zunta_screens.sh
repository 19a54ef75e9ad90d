#!/bin/bash
# zunta full screen on an X display without a window manager (a kiosk PC):
# the window covers the whole screen, Alt+Enter leaves full screen and comes
# back. On the way it leaves pictures of the real window in the build
# folder for people to look at: the test chooser of a school with 25 tests
# and its F1 help, a long message item and a fixed-answer item with
# descenders.
#
#   bash zunta_screens.sh BUILD-DIR
#
# Every wait is bounded, so the test fails instead of hanging.
set -u

# shellcheck source-path=SCRIPTDIR source=../support/x_session.bash
source "$(dirname "$0")/../support/x_session.bash"

if [ "${1:-}" != "--inside" ]; then
  prepare_x_run "${1:-}" zunta zunta-sample
  need_tools xwd python3
  {
    printf 'class 5А\npupil Иванов И.\n'
    printf 'test 1\nmessage\n'
    printf 'Строка %d: длинный текст, который не помещается в одну строку экрана и переносится по словам.\n' $(seq 1 5)
    printf 'Строка %d.\n' $(seq 6 35)
    printf 'end\nfixed 2\nВопрос про рыбу: у какой рыбы ярко-розовое мясо?\nanswer форель\nend\n'
    for t in $(seq 2 25); do printf 'test %d\nmessage\nКонтрольная номер %d\nend\n' "$t" "$t"; done
  } >"$work/school.txt"
  mkdir "$work/data"
  make_school "$work/data" "$work/school.txt"
  run_inside_x 100 "$build" "$work"
fi

build=$2
work=$3
zunta=$build/zunta

expect_geometry() {
  await_geometry "$1" && return 0
  kill $pid 2>/dev/null
  fail "$2: the window is at $geometry, expected $1"
}

ZUNTA_FULLSCREEN=1 start_zunta "$work/data"

expect_geometry "0,0 1600x1200" "full screen from the start"
picture fullscreen_menu
# Alt+Enter: a window of the picture enlarged twice; again: full screen.
press alt+Return
expect_geometry "160,120 1280x960" "after leaving full screen"
press alt+Return
expect_geometry "0,0 1600x1200" "full screen again"

press Return Return Return  # "Выполнять задания", the class, the pupil
picture test_chooser
press F1                    # the help of the test chooser, over it
picture help_test_chooser
press Escape
picture test_chooser_after_help
press Return                # test 1: the long message
picture long_message
press Down Down Down        # three rows on
picture long_message_scrolled
press Return                # the fixed-answer item
picture fixed_answer
press Escape Down Return Return  # abort the session, "Да"
press End Return                 # "Выход"

finish_zunta
cmp -s "$build/realwindow_test_chooser.png" "$build/realwindow_test_chooser_after_help.png" ||
  fail "the test chooser changed under its help"
cmp -s "$build/realwindow_test_chooser.png" "$build/realwindow_help_test_chooser.png" &&
  fail "F1 showed no help over the test chooser"
for name in fullscreen_menu test_chooser help_test_chooser long_message long_message_scrolled fixed_answer; do
  [ -s "$build/realwindow_$name.png" ] || fail "no picture $name"
done
echo "zunta_screens: passed"
