# Shared by the scripts that drive a real window under a virtual X server.
# Sourced, not run: each script starts itself a second time inside xvfb-run
# with "--inside" as its first word and plays its keys there.
#
#   source "$(dirname "$0")/../support/x_session.bash"
#
# Messages start with the script's own name. Every wait here is bounded.

me=$(basename "$0" .sh)
x_session_support=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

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

# take_build_folder DIR [USAGE]: $build is the build folder DIR made
# absolute and $root the source tree; fails with USAGE (by default the
# script's own "usage: NAME.sh BUILD-DIR") when DIR is no folder.
take_build_folder() {
  local usage=${2:-"usage: $me.sh BUILD-DIR"}
  if [ -z "${1:-}" ] || [ ! -d "$1" ]; then fail "$usage"; fi
  build=$(cd "$1" && pwd)
  root=$(cd "$x_session_support/../.." && pwd)
}

# make_work_folder: a temporary folder in $work, removed when the script ends.
make_work_folder() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

# prepare_x_run BUILD-DIR PROGRAM...: what a script that drives a window
# needs before it starts its X server: the build folder (take_build_folder)
# with each PROGRAM built there, xvfb-run, xdotool and timeout installed, and
# a work folder (make_work_folder).
prepare_x_run() {
  take_build_folder "${1:-}"
  shift
  need_built "$build" "$@"
  need_tools xvfb-run xdotool timeout
  make_work_folder
}

# make_school FOLDER [SCHOOL-FILE]: the data folder of a school in FOLDER,
# made by zunta-sample of $build from SCHOOL-FILE (by default the sample
# school, samples/school.txt).
make_school() {
  "$build/zunta-sample" "${2:-$root/samples/school.txt}" "$1" >/dev/null || fail "cannot build the school in $1"
}

# write_finished_session FILE [RECORDS]: a session log in FILE holding one
# finished session: Иванов И. of 5А took test 1 on 21.12.1997 at 10:30:05,
# left the answer records RECORDS (printf escapes) and got mark 4 at
# 10:41:00. Start: length, 1A, "Иванов И. (5А)" in cp866, test, stamp (day,
# month, year, hour, minute, second as 16-bit little-endian words); mark:
# length, 0C, the mark, stamp.
write_finished_session() {
  local started='\x15\x00\x0c\x00\xcd\x07\x0a\x00\x1e\x00\x05\x00'
  local ended='\x15\x00\x0c\x00\xcd\x07\x0a\x00\x29\x00\x00\x00'
  # shellcheck disable=SC2059  # the records are printf escapes
  printf "\x0f\x1a\x88\xa2\xa0\xad\xae\xa2 \x88. (5\x80)\x01${started}${2:-}\x02\x0c4${ended}" >"$1"
}

# run_inside_x [--label WHAT] SECONDS ARG...: runs this script again as
# "--inside ARG..." on a virtual 1600 x 1200 desktop, for at most SECONDS,
# and ends with its exit code. WHAT starts the time-out message. The leaks
# of the system's OpenGL driver are not reported there (quiet_gl_leaks).
run_inside_x() {
  local label=""
  if [ "$1" = --label ]; then
    label="$2: "
    shift 2
  fi
  local seconds=$1
  shift
  quiet_gl_leaks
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

# start_zunta FOLDER [ARG...]: starts $zunta with ARGs in the data folder
# FOLDER, its output in $work/stdout.txt and $work/stderr.txt, sets $pid and
# waits for its window (find_zunta_window).
start_zunta() {
  local folder=$1
  shift
  (cd "$folder" && LANG=C.UTF-8 exec "${zunta:?}" "$@" >"$work/stdout.txt" 2>"$work/stderr.txt") &
  pid=$!
  find_zunta_window "$pid" "$work/stderr.txt" "no zunta window appeared"
}

# finish_zunta [WHAT]: waits for the zunta of start_zunta to end through its
# exit item, with exit code 0 and its sign-off alone on the console. WHAT
# starts the messages.
# shellcheck disable=SC2120  # WHAT may be left out
finish_zunta() {
  local what=${1:+$1: }
  await_end "$pid" || fail "${what}zunta did not end through its exit item"
  await_success "$pid" "$work/stderr.txt" || fail "${what}exit code $status"
  expect_sign_off "$work/stdout.txt" "${1:-}"
}

# press KEY...: each key in turn, $press_pause seconds (0.4) after each.
press() {
  local key
  for key in "$@"; do
    xdotool key "$key"
    sleep "${press_pause:-0.4}"
  done
}

# type_text TEXT: types TEXT, $type_delay milliseconds (100) between the
# characters, and waits a moment after it.
type_text() {
  xdotool type --delay "${type_delay:-100}" "$1"
  sleep 0.3
}

# window_geometry: where the window $wid is and its size, "X,Y WIDTHxHEIGHT".
window_geometry() {
  xdotool getwindowgeometry "$wid" | tr -d '\n' | sed 's/.*Position: \([0-9]*,[0-9]*\).*Geometry: \([0-9x]*\).*/\1 \2/'
}

# await_geometry PATTERN: waits up to five seconds for the geometry of the
# window $wid (window_geometry) to match the glob PATTERN; returns 1 when it
# does not, with the last one seen in $geometry.
await_geometry() {
  for _ in $(seq 50); do
    geometry=$(window_geometry)
    # shellcheck disable=SC2053  # PATTERN is a glob
    [[ $geometry == $1 ]] && return 0
    sleep 0.1
  done
  return 1
}

# screenshot FILE: a picture of the whole X screen as the PNG file FILE.
screenshot() {
  local dump
  dump=$(mktemp) || fail "no room for a screen dump"
  xwd -root -silent >"$dump" || fail "xwd could not read the screen"
  python3 "$x_session_support/../realwindow/xwd_to_png.py" "$dump" "$1" || fail "no picture $1"
  rm -f "$dump"
}

# picture NAME: once the window has drawn, the whole X screen as
# $build/realwindow_NAME.png.
picture() {
  sleep 0.8
  screenshot "$build/realwindow_$1.png"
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
