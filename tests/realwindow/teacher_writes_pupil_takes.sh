#!/bin/bash
# zunta in a real window, from an empty folder: the teacher writes test 1 in
# the item editor (a choice item, a fixed-answer item and a message) and adds
# a class with one pupil; then that pupil takes the test. Checks the bank's files
# byte for byte and the records the session left in the log.
#
#   bash teacher_writes_pupil_takes.sh BUILD-DIR
#
# Every wait is bounded, so the test fails instead of hanging.
set -u
export LC_ALL=C

# shellcheck source-path=SCRIPTDIR source=../support/x_session.bash
source "$(dirname "$0")/../support/x_session.bash"

if [ "${1:-}" != "--inside" ]; then
  prepare_x_run "${1:-}" zunta
  need_tools od
  run_inside_x 110 "$build/zunta" "$work"
fi

zunta=$2
work=$3
cd "$work" || fail "no work folder"

press_pause=0.3
type_delay=40

# The teacher, on a fresh folder whose password is empty.
start_zunta "$work" /T
press Return                 # the password prompt
press Down Return            # "Редактор вопросов"
type_text 1; press Return    # test 1
press Return                 # the kind prompt: "Выбор ответа"
type_text "Capital of France?"
press Tab
type_text "+Paris"; press Return; type_text "Lyon"
press F2; type_text 3; press Return   # difficulty 3, then the editor menu
press Escape
press Next                   # Page Down: a new item at the end
press Down Return            # "Фиксированный ответ"
type_text "2+2=?"
press Tab
type_text 4
press F2; type_text 2; press Return
press Escape
press Next                   # and a message at the end
press Up Return              # "Сообщение"
type_text "Well done."
press F2 Escape              # a message asks for no points
press Escape End Return      # the editor menu: "Выход"
press Down Down Down Return  # "Редактор учащихся"
press Insert; type_text 5A; press Return
press Return                 # the pupils of 5A
press Insert; type_text Ivanov; press Return
press Escape Escape          # the pupil list, the class list
press End Return             # the main menu: "Выход"
finish_zunta teacher

# The bytes the teacher's items must have left, in hex: text blocks (a
# little-endian length word, then the text complemented), an answer string
# (a length byte, then the text complemented) and 19-byte index records.
complemented() {
  local text=$1 i code
  for ((i = 0; i < ${#text}; i++)); do
    printf -v code '%d' "'${text:i:1}"
    printf '%02x' $((255 - code))
  done
}
le16() { printf '%02x%02x' $(($1 & 255)) $(($1 >> 8 & 255)); }
le32() { printf '%02x%02x%02x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
block() { le16 ${#1}; complemented "$1"; }
record() { printf '%02x%02x%02x' "$1" "$2" "$3"; le32 "$4"; le32 "$5"; printf '0000000000000000'; }

q1="Capital of France?"
a1=$'+Paris\r\nLyon'
q2="2+2=?"
a2="4"
m3="Well done."
p1=$((2 + ${#q1}))
p2=$((p1 + 2 + ${#a1}))
p3=$((p2 + 2 + ${#q2}))
p4=$((p3 + 1 + ${#a2}))
texts=$(block "$q1")$(block "$a1")$(block "$q2")$(printf '%02x' ${#a2})$(complemented "$a2")$(block "$m3")
index=$(record 1 1 3 0 $p1)$(record 1 2 2 $p2 $p3)$(record 1 0 0 $p4 0)

hex() { od -An -tx1 -v "$1" | tr -d ' \n'; }
[ -f VOData.Dat ] || fail "no item text file"
[ "$(hex VOData.Dat)" = "$texts" ] || fail "unexpected item text file: $(hex VOData.Dat)"
[ "$(hex Indexes.Dat)" = "$index" ] || fail "unexpected item index: $(hex Indexes.Dat)"
rm -f Statist.prn

# The pupil takes test 1.
start_zunta "$work"
press Return                 # "Выполнять задания"
press Return                 # class 5A
press Return                 # Ivanov
press Return                 # test 1
press Return                 # the first answer line, whichever it is
press Return                 # the right or wrong box
type_text 4; press Return    # the fixed answer
press Return                 # "Правильно"
press Return                 # the message
press Return                 # the mark
press End Return             # the main menu: "Выход"
finish_zunta pupil

[ -f Statist.prn ] || fail "no session log"
log=$(hex Statist.prn)
start_record=0c1a$(printf 'Ivanov (5A)' | od -An -tx1 -v | tr -d ' \n')01
# The answer lines come in a random order: the first one is Paris (right) or
# Lyon (wrong, with its text).
right=0101
wrong_lyon=0502$(printf 'Lyon' | od -An -tx1 -v | tr -d ' \n')
case $log in
  ${start_record}????????????????????????${right}${right}02????????????????????????????) ;;
  ${start_record}????????????????????????${wrong_lyon}${right}02????????????????????????????) ;;
  *) fail "unexpected session log: $log" ;;
esac
echo "teacher_writes_pupil_takes: passed"
