#!/bin/bash
# Deleting in a real window: the teacher answers the question before
# deleting the statistics with Enter alone (nothing goes), then with "Да"
# (the log is emptied and kept as Statist.bak); answers the question before
# deleting a class with Enter alone; and tries a test whose choice item has
# a variant of 200 characters. Checks the files left and the sign-off.
# With ZUNTA_SHOTS naming a folder, screenshots of the questions and of the
# choice view are written there as X window dumps (xwd).
#
#   bash zunta_deletions.sh BUILD-DIR
#
# Every wait is bounded, so the test fails instead of hanging.
set -u

# shellcheck source-path=SCRIPTDIR source=../support/x_session.bash
source "$(dirname "$0")/../support/x_session.bash"

if [ "${1:-}" != "--inside" ]; then
  build=$(cd "${1:?usage: zunta_deletions.sh BUILD-DIR}" && pwd)
  need_built "$build" zunta zunta-sample
  need_tools xvfb-run xdotool timeout cmp
  make_work_folder
  long=""
  for word in $(seq 10 34); do long="$long${long:+ }ответ$word"; done
  {
    printf 'class 5А\npupil Иванов И.\npupil Петрова А.\ntest 1\nchoice 2\nКакой ответ верный?\nanswers\n'
    printf '+%s.\nДа\nНет\nНе знаю\nend\n' "$long"
  } >"$work/school.txt"
  "$build/zunta-sample" "$work/school.txt" "$work" || fail "cannot build the school"
  run_inside_x 100 "$build/zunta" "$work"
fi

zunta=$2
work=$3
quiet_gl_leaks

cd "$work" || fail "no work folder"
# Иванов И. of 5А started test 1 on 21.12.1997 at 10:30:05 and got mark 4
# at 10:41:00. Start: length, 1A, "Иванов И. (5А)" in cp866, test, stamp
# (day, month, year, hour, minute, second as 16-bit little-endian words).
stamp_start='\x15\x00\x0c\x00\xcd\x07\x0a\x00\x1e\x00\x05\x00'
stamp_end='\x15\x00\x0c\x00\xcd\x07\x0a\x00\x29\x00\x00\x00'
printf "\x0f\x1a\x88\xa2\xa0\xad\xae\xa2 \x88. (5\x80)\x01${stamp_start}\x02\x0c4${stamp_end}" >Statist.prn
chmod 0640 Statist.prn
cp -p Statist.prn log-before
cp Class.dat classes-before
cp Clas1.dat pupils-before

LANG=C.UTF-8 "$zunta" /T >stdout.txt 2>stderr.txt &
pid=$!
find_zunta_window $pid stderr.txt "no zunta window appeared"

shot() {
  [ -n "${ZUNTA_SHOTS:-}" ] || return 0
  xwd -root -silent >"$ZUNTA_SHOTS/$1.xwd"
}

press Return                           # the empty teacher password
press Down Down Down Down Down Return  # "Удаление статистики "
shot delete_statistics_question
press Return                           # Enter alone: "Нет"
cmp -s Statist.prn log-before || { kill $pid; fail "Enter alone deleted the statistics"; }
[ -e Statist.bak ] && { kill $pid; fail "Enter alone wrote Statist.bak"; }
press Down Down Down Down Down Return  # "Удаление статистики " again
press Left Return                      # "Да"
press Down Down Down Return            # "Редактор учащихся"
press Delete                           # the class 5А
shot delete_class_question
press Return                           # Enter alone: "Отмена"
press Escape                           # leave the class list
press Return                           # "Выполнять задания": a try-out, nothing is logged
press Return                           # test 1
shot choice_view
press Escape Down Return               # the session menu: abort
press Return                           # "Да"
press End Return                       # the main menu: "Выход"

await_end $pid || fail "zunta did not end through its exit item"
await_success $pid stderr.txt || fail "exit code $status"
expect_sign_off stdout.txt
[ -f Statist.prn ] && [ ! -s Statist.prn ] || fail "Statist.prn is not empty after the deletion"
cmp -s Statist.bak log-before || fail "Statist.bak is not the deleted log"
[ "$(stat -c %a Statist.bak)" = 640 ] || fail "Statist.bak has mode $(stat -c %a Statist.bak), not the log's 640"
[ "$(stat -c %a Statist.prn)" = 640 ] || fail "Statist.prn lost its mode"
cmp -s Class.dat classes-before || fail "Enter alone changed Class.dat"
cmp -s Clas1.dat pupils-before || fail "Enter alone changed the class's pupils"
echo "zunta_deletions: passed"
