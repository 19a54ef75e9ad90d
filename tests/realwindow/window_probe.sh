#!/bin/bash
# The SDL window for real: starts the window probe under a virtual X server,
# types, presses keys, toggles full screen, resizes the window and clicks with
# xdotool, then checks what the probe received.
#
#   bash window_probe.sh BUILD-DIR
#
# Every wait is bounded, so the test fails instead of hanging.
set -u

# shellcheck source-path=SCRIPTDIR source=../support/x_session.bash
source "$(dirname "$0")/../support/x_session.bash"

if [ "${1:-}" != "--inside" ]; then
  prepare_x_run "${1:-}" window_probe
  need_tools iconv od
  # A desktop of 1600 x 1200 leaves room for the picture enlarged twice.
  run_inside_x 100 "$build/window_probe" "$work"
fi

# Inside the virtual X server.
probe=$2
work=$3

pid=""
wid=""

finish() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  cat "$work"/*.err >&2 2>/dev/null
  fail "$*"
}

# Starts the probe with the given environment and waits for its window.
start_probe() {
  local name=$1
  shift
  env "$@" "$probe" "$work/$name.txt" 2>"$work/$name.err" &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --name '^ZUNTA$' | head -n 1)
  [ -n "$wid" ] || finish "$name: no window titled ZUNTA appeared"
  xdotool windowfocus --sync "$wid" 2>/dev/null
  sleep 0.3
}

# Waits up to five seconds for the window to take a size.
expect_size() {
  await_geometry "* $1" || finish "$2: the window is ${geometry#* }, expected $1"
}

# Waits for the probe to end by itself and compares its result file.
expect_result() {
  local name=$1 expected=$2 code actual
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && finish "$name: the probe did not end after Enter"
  wait "$pid"
  code=$?
  pid=""
  [ $code -eq 0 ] || finish "$name: the probe ended with exit code $code"
  [ -f "$work/$name.txt" ] || finish "$name: the probe wrote no result file"
  actual=$(cat "$work/$name.txt")
  if [ "$actual" != "$expected" ]; then
    printf 'expected:\n%s\nactual:\n%s\n' "$expected" "$actual" >&2
    finish "$name: the probe received something else"
  fi
}

# 1. A window: typing, keys, full screen by Alt+Enter, letterbox and mouse.
start_probe window ZUNTA_FULLSCREEN=
# On a 1600 x 1200 desktop the first window is the picture enlarged twice.
expect_size 1280x960 "first window"
# Typed text: ASCII, Cyrillic, a character cp866 lacks (typed as the
# unknown sign 0xFE) and a dash (typed as its nearest form "-").
xdotool type --delay 120 'abc Привет€—'
# Keys the toolkit names; Ctrl+A and Alt+X are chords that type nothing.
xdotool key --delay 120 Left shift+Tab ctrl+Left shift+F3 F5 ctrl+a alt+x
# Alt+Enter switches to full screen and back and is never delivered itself.
# (Without a window manager the X server keeps the window's size, so the
# probe reports the mode with each key.)
xdotool key --delay 120 alt+Return F6 alt+Return
# Twice enlarged: window pixel (640, 480) is screen pixel (320, 240).
xdotool mousemove --window "$wid" 640 480 click 1
sleep 0.3
# 1500 x 1000 keeps the factor 2 with black margins: the picture starts at
# (110, 20). A click in the left margin is dropped.
xdotool windowsize "$wid" 1500 1000
expect_size 1500x1000 "resized"
sleep 0.3
xdotool mousemove --window "$wid" 50 500 click 1
xdotool mousemove --window "$wid" 510 420 click 1
sleep 0.3
xdotool key Return
typed=$(printf 'abc Привет' | iconv -f UTF-8 -t CP866 | od -An -tx1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
expect_result window "result 10
text $typed fe 2d
keys Left ShiftTab CtrlLeft ShiftF3 F5 F6@full Enter
clicks 320,240 200,200"

# 2. Started in full screen by ZUNTA_FULLSCREEN=1; Alt+Enter leaves it.
start_probe fullscreen ZUNTA_FULLSCREEN=1
xdotool key --delay 120 F1 alt+Return F2 Return
expect_result fullscreen "result 10
text 
keys F1@full F2 Enter
clicks"

echo "window_probe: passed"
