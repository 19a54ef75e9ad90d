#!/bin/bash
# An X error that arrives after the SDL back-end has closed its window (the
# answer to a request of the last moments) is passed over: the probe ends
# with 0 and prints nothing, where Xlib's own handler would print the error
# and end it with 1.
#
#   bash late_x_error.sh BUILD-DIR
#
# Every wait is bounded, so the test fails instead of hanging.
set -u

# shellcheck source-path=SCRIPTDIR source=../support/x_session.bash
source "$(dirname "$0")/../support/x_session.bash"

if [ "${1:-}" != "--inside" ]; then
  take_build_folder "${1:-}"
  need_built "$build" late_x_error_probe
  need_tools xvfb-run timeout
  make_work_folder
  run_inside_x 60 "$build/late_x_error_probe" "$work"
fi

probe=$2
work=$3

"$probe" 2>"$work/probe.err"
code=$?
if [ $code -ne 0 ]; then
  cat "$work/probe.err" >&2
  fail "the probe ended with exit code $code, expected 0"
fi
[ -s "$work/probe.err" ] && fail "the probe wrote: $(head -5 "$work/probe.err")"
echo "late_x_error: passed"
