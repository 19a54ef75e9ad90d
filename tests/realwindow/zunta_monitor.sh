#!/bin/bash
# The teacher's view of a running lab in a real window: a pupil's zunta has
# a session of the sample school under way (its first item on the screen)
# when a teacher's zunta on the same folder opens "Наблюдение". Leaves the
# picture as build/realwindow_monitor.png to be looked at; the teacher's
# program leaves through its exit item, the pupil's is stopped.
#
#   bash zunta_monitor.sh BUILD-DIR
#
# Every wait is bounded, so the test fails instead of hanging.
set -u

# shellcheck source-path=SCRIPTDIR source=../support/x_session.bash
source "$(dirname "$0")/../support/x_session.bash"

if [ "${1:-}" != "--inside" ]; then
  prepare_x_run "${1:-}" zunta zunta-sample
  need_tools xwd python3
  make_school "$work"
  printf '{"format": 1, "settings": {"title": "География", "time_limit_minutes": 20}}\n' >"$work/Test001.jsn"
  run_inside_x 100 "$build" "$work"
fi

build=$2
work=$3
zunta=$build/zunta

cd "$work" || fail "no work folder"
start_zunta "$work"
pupil=$pid
pupil_window=$wid
press Return Return Return  # "Выполнять задания", class 5А, Иванов И.
press Return                # test 1: its first item

(LANG=C.UTF-8 exec "$zunta" /T >"$work/stdout.txt" 2>"$work/stderr.txt") &
pid=$!
wid=
for _ in $(seq 1 100); do
  wid=$(xdotool search --class '^zunta$' 2>/dev/null | grep -vx "$pupil_window" | head -n 1)
  [ -n "$wid" ] && break
  sleep 0.2
done
[ -n "$wid" ] || { kill "$pupil" "$pid" 2>/dev/null; cat "$work/stderr.txt" >&2; fail "no teacher's window appeared"; }
xdotool windowraise "$wid" windowfocus --sync "$wid" 2>/dev/null
xdotool mousemove 0 0
sleep 0.5

press Return      # the empty password
press End Up Return  # "Наблюдение", above "Выход"
sleep 1.5         # a look again after the first
screenshot "$build/realwindow_monitor.png"
press Escape End Return  # the dialog, then "Выход"
finish_zunta "the teacher's zunta"

kill "$pupil" 2>/dev/null
wait "$pupil" 2>/dev/null
compgen -G "$work/.Statist.*.jnl" >/dev/null || fail "the pupil's session left no journal"
echo "zunta_monitor: passed"
