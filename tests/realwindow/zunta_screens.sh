#!/bin/bash
# zunta full screen on an X display without a window manager (a kiosk PC):
# the window covers the whole screen, Alt+Enter leaves full screen and comes
# back. On the way it leaves pictures of the real window in the build
# folder for people to look at: the test chooser of a school with 25 tests,
# a long message item and a fixed-answer item with descenders.
#
#   bash zunta_screens.sh BUILD-DIR
#
# Every wait is bounded, so the test fails instead of hanging.
set -u

# shellcheck source-path=SCRIPTDIR source=../support/x_session.bash
source "$(dirname "$0")/../support/x_session.bash"

if [ "${1:-}" != "--inside" ]; then
  build=$(cd "${1:?usage: zunta_screens.sh BUILD-DIR}" && pwd)
  here=$(cd "$(dirname "$0")" && pwd)
  need_built "$build" zunta zunta-sample
  need_tools xvfb-run xdotool xwd python3 timeout
  make_work_folder
  {
    printf 'class 5А\npupil Иванов И.\n'
    printf 'test 1\nmessage\n'
    printf 'Строка %d: длинный текст, который не помещается в одну строку экрана и переносится по словам.\n' $(seq 1 5)
    printf 'Строка %d.\n' $(seq 6 35)
    printf 'end\nfixed 2\nВопрос про рыбу: у какой рыбы ярко-розовое мясо?\nanswer форель\nend\n'
    for t in $(seq 2 25); do printf 'test %d\nmessage\nКонтрольная номер %d\nend\n' "$t" "$t"; done
  } >"$work/school.txt"
  mkdir "$work/data"
  "$build/zunta-sample" "$work/school.txt" "$work/data" >/dev/null || fail "cannot build the school"
  run_inside_x 100 "$build" "$work" "$here"
fi

build=$2
work=$3
here=$4
quiet_gl_leaks

# A picture of the whole X screen, as build/realwindow_NAME.png.
picture() {
  sleep 0.8
  xwd -root -silent >"$work/screen.xwd" || fail "xwd could not read the screen"
  python3 "$here/xwd_to_png.py" "$work/screen.xwd" "$build/realwindow_$1.png" || fail "no picture $1"
}

geometry() {
  xdotool getwindowgeometry "$wid" | tr -d '\n' | sed 's/.*Position: \([0-9]*,[0-9]*\).*Geometry: \([0-9x]*\).*/\1 \2/'
}

expect_geometry() {
  local seen=""
  for _ in $(seq 50); do
    seen=$(geometry)
    [ "$seen" = "$1" ] && return 0
    sleep 0.1
  done
  kill $pid 2>/dev/null
  fail "$2: the window is at $seen, expected $1"
}

cd "$work/data" || fail "no data folder"
ZUNTA_FULLSCREEN=1 LANG=C.UTF-8 "$build/zunta" >"$work/stdout.txt" 2>"$work/stderr.txt" &
pid=$!
find_zunta_window $pid "$work/stderr.txt" "no zunta window appeared"

expect_geometry "0,0 1600x1200" "full screen from the start"
picture fullscreen_menu
# Alt+Enter: a window of the picture enlarged twice; again: full screen.
press alt+Return
expect_geometry "160,120 1280x960" "after leaving full screen"
press alt+Return
expect_geometry "0,0 1600x1200" "full screen again"

press Return Return Return  # "Выполнять задания", the class, the pupil
picture test_chooser
press Return                # test 1: the long message
picture long_message
press Down Down Down        # three rows on
picture long_message_scrolled
press Return                # the fixed-answer item
picture fixed_answer
press Escape Down Return Return  # abort the session, "Да"
press End Return                 # "Выход"

await_end $pid || fail "zunta did not end through its exit item"
await_success $pid "$work/stderr.txt" || fail "zunta failed"
for name in fullscreen_menu test_chooser long_message long_message_scrolled fixed_answer; do
  [ -s "$build/realwindow_$name.png" ] || fail "no picture $name"
done
echo "zunta_screens: passed"
