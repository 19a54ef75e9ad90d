#!/bin/bash
# Deleting in a real window: the teacher answers the question before
# deleting the statistics with Enter alone (nothing goes), then with "Да"
# (the log is emptied and kept as Statist.bak); answers the question before
# deleting a class with Enter alone; and tries a test whose choice item has
# a variant of 200 characters. Checks the files left and the sign-off.
# With ZUNTA_SHOTS naming a folder, screenshots of the questions and of the
# choice view are written there as PNG pictures.
#
#   bash zunta_deletions.sh BUILD-DIR
#
# Every wait is bounded, so the test fails instead of hanging.
set -u

# shellcheck source-path=SCRIPTDIR source=../support/x_session.bash
source "$(dirname "$0")/../support/x_session.bash"

if [ "${1:-}" != "--inside" ]; then
  prepare_x_run "${1:-}" zunta zunta-sample
  need_tools cmp
  [ -n "${ZUNTA_SHOTS:-}" ] && need_tools xwd python3
  long=""
  for word in $(seq 10 34); do long="$long${long:+ }ответ$word"; done
  {
    printf 'class 5А\npupil Иванов И.\npupil Петрова А.\ntest 1\nchoice 2\nКакой ответ верный?\nanswers\n'
    printf '+%s.\nДа\nНет\nНе знаю\nend\n' "$long"
  } >"$work/school.txt"
  make_school "$work" "$work/school.txt"
  run_inside_x 100 "$build/zunta" "$work"
fi

zunta=$2
work=$3

cd "$work" || fail "no work folder"
# The finished session of Иванов И., with no answer records.
write_finished_session Statist.prn
chmod 0640 Statist.prn
cp -p Statist.prn log-before
cp Class.dat classes-before
cp Clas1.dat pupils-before

start_zunta "$work" /T

shot() {
  [ -n "${ZUNTA_SHOTS:-}" ] || return 0
  screenshot "$ZUNTA_SHOTS/$1.png"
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

finish_zunta
[ -f Statist.prn ] && [ ! -s Statist.prn ] || fail "Statist.prn is not empty after the deletion"
cmp -s Statist.bak log-before || fail "Statist.bak is not the deleted log"
[ "$(stat -c %a Statist.bak)" = 640 ] || fail "Statist.bak has mode $(stat -c %a Statist.bak), not the log's 640"
[ "$(stat -c %a Statist.prn)" = 640 ] || fail "Statist.prn lost its mode"
cmp -s Class.dat classes-before || fail "Enter alone changed Class.dat"
cmp -s Clas1.dat pupils-before || fail "Enter alone changed the class's pupils"
echo "zunta_deletions: passed"
