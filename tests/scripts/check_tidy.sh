#!/bin/bash
# scripts/check-tidy on a copy of the tree: the copy as it is passes over a
# folder that follows the naming rule; a misnamed type (in a header and in a
# new file), a misnamed private or public member, a misnamed function or
# constant, and a comparison of a value with itself each fail it with the place named, while
# the same code in a folder that is not checked passes. A file found clean is
# checked again once it changes, a NOLINT taken away too. --list-findings
# counts by folder and check and passes; the names the rule lets through by
# its options pass; `make check` runs it over all of src/.
#
#   bash check_tidy.sh SOURCE-DIR
set -u

source_dir=${1:?usage: check_tidy.sh SOURCE-DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "check_tidy: $*" >&2
  failures=$((failures + 1))
}

# The tree without its build folders; its own build folder is configured by
# the first check.
mkdir "$work/tree"
(cd "$source_dir" && tar -cf - --exclude='./build*' --exclude=./.git --exclude=./run .) | (cd "$work/tree" && tar -xf -) ||
  { echo "check_tidy: cannot copy $source_dir" >&2; exit 1; }
tree=$work/tree
check=$tree/scripts/check-tidy

run() {
  "$check" --root "$tree" "$@" >"$work/out" 2>"$work/err"
}

# expect_finding FILE LINE WHAT: the last run failed and named FILE:LINE with
# WHAT (the text of the finding) as its only finding.
expect_finding() {
  local file=$1 line=$2 what=$3
  grep -qE "^$file:$line:[0-9]+: warning: .*$what" "$work/out" ||
    fail "$file:$line: expected '$what', got: $(cat "$work/out" "$work/err")"
  [ "$(grep -c ': warning: ' "$work/out")" -eq 1 ] || fail "$file:$line: other findings too: $(cat "$work/out")"
  grep -qF "check-tidy: 1 findings in " "$work/err" || fail "$file:$line: the count is wrong: $(cat "$work/err")"
}

run printers || fail "the copy fails: $(cat "$work/out" "$work/err")"

# A misnamed type in a header that the folder's files include; found although
# those files were found clean before.
header=src/printers/no_printer.h
cp "$tree/$header" "$work/header"
printf 'struct probe_type {};\n' >>"$tree/$header"
lines=$(wc -l <"$tree/$header")
if run printers; then
  fail "a misnamed type in $header passes"
else
  expect_finding "$header" "$lines" "invalid case style for struct 'probe_type' \[readability-identifier-naming\]"
fi
# Excused by NOLINT, and found again once that is taken away.
sed -i '$ s|$|  // NOLINT|' "$tree/$header"
run printers || fail "a NOLINT line is found: $(cat "$work/out")"
sed -i '$ s|  // NOLINT$||' "$tree/$header"
run printers && fail "the misnamed type passes once its NOLINT is gone"
cp "$work/header" "$tree/$header"

# New files of the checked folder, one case each: the line of the finding,
# what it says, and the file.
cases=(
  "1|class 'probe_port'|class probe_port {};"
  "3|private member 'count'|class TProbe {\n  int Count() const { return count; }\n  int count = 0;\n};"
  "2|public member 'count'|struct TProbe {\n  int count = 0;\n};"
  "2|function 'probe_count'|namespace platform {\nint probe_count() { return 1; }\n}"
  "2|constexpr variable 'ProbeLimit'|namespace platform {\nconstexpr int ProbeLimit = 3;\n}"
  "2|both sides of operator are equivalent \\[misc-redundant-expression\\]|namespace platform {\nbool Same(int value) { return value == value; }\n}"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r line what code <<<"$entry"
  printf "$code\n" >"$tree/src/printers/tidy_probe.cpp"
  if run printers; then
    fail "a new file with '$what' passes"
  else
    expect_finding src/printers/tidy_probe.cpp "$line" "$what"
  fi
  # The same file in a folder that is not checked.
  mv "$tree/src/printers/tidy_probe.cpp" "$tree/src/text/tidy_probe.cpp"
  run printers || fail "'$what' in src/text is found when only src/printers is checked: $(cat "$work/out")"
  rm "$tree/src/text/tidy_probe.cpp"
done

# What the rule lets through by its options: the documented names of the
# item views' private fields, the command family's constants and enumerators, the
# standard protocol of a range. A private field of another name in the same
# style still fails (above: 'count').
accepted=(
  "class TProbe {\n  int Count() const { return Rec + RightIndex; }\n  int Rec = 0;\n  int RightIndex = 0;\n};"
  "#include <cstdint>\nenum class TProbeCommand : std::uint16_t { cmProbe = 1 };\ninline constexpr TProbeCommand cmOther{2};"
  "class TProbe {\n public:\n  using iterator = const int*;\n  iterator begin() const { return &v_; }\n  iterator end() const { return &v_ + 1; }\n  int size() const { return 1; }\n\n private:\n  int v_ = 0;\n};"
)
for code in "${accepted[@]}"; do
  printf "$code\n" >"$tree/src/printers/tidy_probe.cpp"
  run printers || fail "an accepted name is found: $(cat "$work/out")"
done
printf 'class TProbe {\n  int Size() const { return Rec_ + Count; }\n  int Rec_ = 0;\n  int Count = 0;\n};\n' >"$tree/src/printers/tidy_probe.cpp"
run printers && fail "private members named like the documented ones but not one of them pass"
rm "$tree/src/printers/tidy_probe.cpp"

# --list-findings: each folder with its count by check, and success.
printf 'struct probe_type {};\nstruct probe_other {};\n' >"$tree/src/printers/tidy_probe.cpp"
if run --list-findings printers; then
  grep -qxF "src/printers: 2 (readability-identifier-naming 2)" "$work/out" ||
    fail "--list-findings counts otherwise: $(cat "$work/out")"
else
  fail "--list-findings fails: $(cat "$work/out" "$work/err")"
fi
rm "$tree/src/printers/tidy_probe.cpp"

# make check runs it over all of src/, unless CHECK_TIDY=off.
make -C "$tree" --no-print-directory -n check >"$work/out" 2>&1 || fail "make -n check fails: $(cat "$work/out")"
grep -qE "^scripts/check-tidy --build build --jobs [0-9]+ *\$" "$work/out" ||
  fail "make check runs no check-tidy over all of src/: $(cat "$work/out")"
make -C "$tree" --no-print-directory -n check CHECK_TIDY=off >"$work/out" 2>&1
grep -q "check-tidy" "$work/out" && fail "make check CHECK_TIDY=off runs it: $(cat "$work/out")"

[ $failures -eq 0 ] || exit 1
echo "check_tidy: all cases hold"
