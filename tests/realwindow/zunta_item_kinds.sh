#!/bin/bash
# zunta in a real window on a test of the new kinds of items: several right
# variants, a number, accepted typed answers, ordering and matching, each
# stored as an old item with its definition in Test001.jsn. A pupil answers
# each with its keys; the pictures of the views stay in the build folder to
# be looked at, and the side log must hold the points of the five answers.
#
#   bash zunta_item_kinds.sh BUILD-DIR
#
# Every wait is bounded, so the test fails instead of hanging.
set -u

# shellcheck source-path=SCRIPTDIR source=../support/x_session.bash
source "$(dirname "$0")/../support/x_session.bash"

if [ "${1:-}" != "--inside" ]; then
  prepare_x_run "${1:-}" zunta zunta-sample
  need_tools xwd python3
  # The school the headless tests of the kinds use too.
  cp "$(dirname "$0")/../ui/kinds_school.txt" "$work/school.txt" || fail "no school description"
  mkdir "$work/data"
  make_school "$work/data" "$work/school.txt"
  # The records' reserved bytes get the ids 1100000000000001 to ...05,
  # little-endian, under which Test001.jsn defines the kinds.
  python3 - "$work/data" <<'PY' || fail "cannot give the items their ids"
import pathlib, sys
data = pathlib.Path(sys.argv[1])
index = bytearray((data / "Indexes.Dat").read_bytes())
for i in range(5):
    index[19 * i + 11:19 * i + 19] = (0x1100000000000001 + i).to_bytes(8, "little")
(data / "Indexes.Dat").write_bytes(bytes(index))
(data / "Test001.jsn").write_text("""{"format": 1, "items": {
"1100000000000001": {"kind": "several", "scoring": "partial",
  "variants": [{"text": "2", "right": true}, {"text": "3"}, {"text": "4", "right": true}, {"text": "5"}]},
"1100000000000002": {"kind": "number", "value": "3.14", "tolerance": "0.01"},
"1100000000000003": {"kind": "answers", "answers": ["Москва", "Moscow"]},
"1100000000000004": {"kind": "ordering", "variants": ["один", "два", "три"], "scoring": "partial"},
"1100000000000005": {"kind": "matching", "pairs": [{"left": "2*2", "right": "4"}, {"left": "3*3", "right": "9"}]}
}}
""", encoding="utf-8")
PY
  run_inside_x 100 "$build" "$work"
fi

build=$2
work=$3
zunta=$build/zunta

start_zunta "$work/data"

press Return Return Return Return  # "Выполнять задания", the class, the pupil, test 1
press space Down space             # several right variants: two marked
picture several
press Return Return                # the answer, its box
type_text "pi"
press Return                       # a number that is none
picture not_a_number
press Return BackSpace BackSpace
type_text "3,14"
press Return Return
type_text "Moscow"
press Return Return
press shift+Down                   # ordering: the first entry one down
picture ordering
press Return Return
press space Down Right             # matching: a partner for each
picture matching
press Return Return
picture result
press Return                       # the result box
press End Return                   # "Выход"

finish_zunta
for name in several not_a_number ordering matching result; do
  [ -s "$build/realwindow_$name.png" ] || fail "no picture $name"
done
side=$work/data/Statist.jsl
[ -s "$side" ] || fail "no side log"
points=$(grep -o '"possible"' "$side" | wc -l)
[ "$points" -eq 5 ] || fail "the side log holds $points answers' points, not 5: $(cat "$side")"
grep -q '"end":"mark"' "$side" || fail "the session did not end with a mark: $(cat "$side")"
echo "zunta_item_kinds: passed"
