#!/bin/bash
# Without any display the SDL back-end cannot open its window: the window
# probe must say so and end with its "no window" exit code (3), neither
# crashing nor waiting on an invisible window; zunta itself says so in
# Russian, with no other line before it.
#
#   bash no_display.sh BUILD-DIR
set -u

# shellcheck source-path=SCRIPTDIR source=../support/x_session.bash
source "$(dirname "$0")/../support/x_session.bash"

take_build_folder "${1:-}"
need_built "$build" window_probe zunta
probe=$build/window_probe
make_work_folder
quiet_gl_leaks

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
# zunta, also without XDG_RUNTIME_DIR (a console login without a session).
zunta=$build/zunta
mkdir "$work/data"
(cd "$work/data" && timeout -k 5 30 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR \
  LANG=C.UTF-8 "$zunta" >"$work/zunta.out" 2>"$work/zunta.err")
code=$?
[ $code -eq 1 ] || fail "zunta ended with exit code $code, expected 1"
[ -s "$work/zunta.err" ] && fail "zunta wrote to stderr: $(head -3 "$work/zunta.err")"
printf '%s\n%s\n' 'Не удалось открыть экран: ' \
  'нет дисплея, на котором можно открыть окно (задайте DISPLAY или WAYLAND_DISPLAY либо запустите программу в консоли с KMS)' \
  >"$work/expected.out"
cmp -s "$work/zunta.out" "$work/expected.out" || fail "zunta said: $(cat "$work/zunta.out")"
echo "no_display: passed"
