#!/bin/bash
# Without any display the SDL back-end cannot open its window: the window
# probe must say so and end with its "no window" exit code (3), neither
# crashing nor waiting on an invisible window.
#
#   bash no_display.sh BUILD-DIR
set -u

fail() {
  echo "no_display: $*" >&2
  exit 1
}

build=${1:?usage: no_display.sh BUILD-DIR}
probe=$build/window_probe
[ -x "$probe" ] || fail "$probe is not built"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# See window_probe.sh: the system's graphics libraries keep a few bytes that a
# sanitizer build would report as leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

timeout -k 5 30 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work" \
  "$probe" "$work/result.txt" 2>"$work/probe.err"
code=$?
[ $code -eq 124 ] && fail "the probe waited instead of reporting the missing display"
if [ $code -ne 3 ]; then
  cat "$work/probe.err" >&2
  fail "the probe ended with exit code $code, expected 3"
fi
grep -q '^window_probe: ' "$work/probe.err" || fail "the probe gave no reason"
[ -e "$work/result.txt" ] && fail "the probe wrote a result without a window"
echo "no_display: passed"
