# Shared by the scripts that drive a real window under a virtual X server.
# Sourced, not run: each script starts itself a second time inside xvfb-run
# with "--inside" as its first word and plays its keys there.
#
#   source "$(dirname "$0")/../support/x_session.bash"
#
# Messages start with the script's own name. Every wait here is bounded.

me=$(basename "$0" .sh)

fail() {
  echo "$me: $*" >&2
  exit 1
}

# need_tools TOOL...: fails unless every TOOL is on the PATH.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps installs it)"
  done
}

# need_built BUILD-DIR PROGRAM...: fails unless every PROGRAM is built there.
need_built() {
  local build=$1 program
  shift
  for program in "$@"; do
    [ -x "$build/$program" ] || fail "$build/$program is not built"
  done
}

# make_work_folder: a temporary folder in $work, removed when the script ends.
make_work_folder() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

# run_inside_x [--label WHAT] SECONDS ARG...: runs this script again as
# "--inside ARG..." on a virtual 1600 x 1200 desktop, for at most SECONDS,
# and ends with its exit code. WHAT starts the time-out message.
run_inside_x() {
  local label=""
  if [ "$1" = --label ]; then
    label="$2: "
    shift 2
  fi
  local seconds=$1
  shift
  timeout -k 5 "$seconds" xvfb-run -a -s "-screen 0 1600x1200x24" bash "$0" --inside "$@"
  local status=$?
  [ $status -eq 124 ] && fail "${label}timed out"
  exit $status
}

# The system's OpenGL driver, which SDL loads and unloads again, keeps a few
# bytes that the leak checker of a sanitizer build reports against a module
# that is gone; address and undefined-behaviour checks stay on.
quiet_gl_leaks() {
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

# find_zunta_window PID ERR-FILE MESSAGE [SECONDS]: waits up to SECONDS (20)
# for zunta's window and sets $wid; when none appears, stops PID, shows
# ERR-FILE and fails with MESSAGE. The window is found by its class: with a
# UTF-8 locale the title is stored as UTF-8, which xdotool's name search does
# not read. The window gets the keyboard and the pointer is parked in a
# corner, where it highlights no menu item.
find_zunta_window() {
  local pid=$1 errors=$2 message=$3 seconds=${4:-20}
  wid=$(timeout "$seconds" xdotool search --sync --class '^zunta$' | head -n 1)
  if [ -z "$wid" ]; then
    kill "$pid" 2>/dev/null
    cat "$errors" >&2
    fail "$message"
  fi
  xdotool windowfocus --sync "$wid" 2>/dev/null
  xdotool mousemove 0 0
  sleep 0.5
}

# press KEY...: each key in turn, $press_pause seconds (0.4) after each.
press() {
  local key
  for key in "$@"; do
    xdotool key "$key"
    sleep "${press_pause:-0.4}"
  done
}

# await_end PID: waits up to ten seconds for PID to end by itself; stops it
# and returns 1 if it does not.
await_end() {
  local pid=$1
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    return 1
  fi
}

# await_success PID ERR-FILE: collects the exit code of PID, which has ended,
# into $status; when it is not 0, shows ERR-FILE and returns 1.
await_success() {
  wait "$1"
  status=$?
  [ $status -eq 0 ] && return 0
  cat "$2" >&2
  return 1
}

# expect_sign_off STDOUT-FILE [WHAT]: zunta's console output must be its
# sign-off line and an empty line, nothing else. WHAT starts the message.
expect_sign_off() {
  cmp -s "$1" <(printf 'ZUNTA, версия 2.0: работа завершена.\n\n') ||
    fail "${2:+$2: }unexpected console output: $(od -c "$1" | head -5)"
}
