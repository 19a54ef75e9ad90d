#!/bin/bash
# `make run` twice in a row keeps what the first run left in its data
# folder: a teacher password set in the first run opens teacher mode in the
# second, and a session log is still there; `make sample` starts the folder
# afresh; the README's `build/zunta-data` commands work on the folder right
# after it, `make run` having built zunta-data too. Runs under a virtual X server on a temporary RUN_DIR. On a tree
# built already, `make run` builds nothing: the other tests run its
# programs meanwhile.
#
#   bash make_run.sh BUILD-DIR
#
# Every wait is bounded, so the test fails instead of hanging.
set -u

# shellcheck source-path=SCRIPTDIR source=../support/x_session.bash
source "$(dirname "$0")/../support/x_session.bash"

if [ "${1:-}" != "--inside" ]; then
  take_build_folder "${1:-}"
  need_tools xvfb-run xdotool timeout make cmp
  make_work_folder
  run_inside_x 200 "$root" "$build" "$work"
fi

root=$2
build=$3
work=$4
run=$work/run

# The programs `make run` builds, each with its inode and time of change.
programs() {
  local program
  for program in zunta zunta-sample zunta-data zunta-printing.so; do
    stat -c '%n %i %y' "$build/$program" 2>/dev/null || echo "$build/$program is not built"
  done
}
built=$(programs)

# Runs `make run` with ARGS=$1, waits for the window and plays the keys that
# follow (a word "type:TEXT" types TEXT), then waits for make to end.
make_run() {
  local args=$1
  shift
  make -C "$root" --no-print-directory run BUILD="$build" RUN_DIR="$run" ARGS="$args" \
    >"$work/make.out" 2>"$work/make.err" &
  local pid=$!
  find_zunta_window $pid "$work/make.err" "no zunta window appeared for ARGS=$args" 60
  for step in "$@"; do
    case $step in
      type:*) type_text "${step#type:}" ;;
      *) press "$step" ;;
    esac
  done
  await_end $pid || fail "zunta did not end for ARGS=$args"
  await_success $pid "$work/make.err" || fail "make run ARGS=$args failed"
  [ "$(programs)" = "$built" ] ||
    fail "make run ARGS=$args built its programs again; build the tree (make build) before the tests"
}

# 1. The first run makes the folder; the teacher confirms the empty password
#    and sets a new one, then leaves through "Выход".
[ -e "$run" ] && fail "the run folder exists before the first run"
make_run /T:secret Return End Return
[ -f "$run/Teacher.pwd" ] || fail "the first run stored no password"
cp "$run/Teacher.pwd" "$work/password.before"
# What pupils would have left: a session log with one record.
printf '\x01\x01' >"$run/Statist.prn"

# 2. The second run keeps the folder: the new password opens teacher mode,
#    whose "Удаление статистики" (two above "Выход") empties the log once
#    "Да" is chosen (the question opens on "Нет").
make_run /T type:secret Return End Up Up Return Left Return End Return
cmp -s "$run/Teacher.pwd" "$work/password.before" || fail "the second run changed or lost the password"
[ -f "$run/Statist.prn" ] || fail "the session log is gone"
[ -s "$run/Statist.prn" ] && fail "the password did not open teacher mode in the second run"
[ -f "$run/Class.dat" ] || fail "the sample classes are gone"

# zunta-data, which `make run` builds, reads the folder it ran on.
"$build/zunta-data" --dir "$run" check >"$work/check.out" 2>&1 ||
  fail "zunta-data check after make run failed: $(cat "$work/check.out")"

# 3. `make sample` starts afresh: no password, no log.
make -C "$root" --no-print-directory sample BUILD="$build" RUN_DIR="$run" >"$work/sample.out" 2>&1 ||
  fail "make sample failed: $(cat "$work/sample.out")"
[ -e "$run/Teacher.pwd" ] && fail "make sample kept the password"
[ -e "$run/Statist.prn" ] && fail "make sample kept the session log"
[ -f "$run/Class.dat" ] || fail "make sample made no classes"
echo "make_run: passed"
