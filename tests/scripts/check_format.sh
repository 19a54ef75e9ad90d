#!/bin/bash
# scripts/check-format on a copy of the tree: once every file of the copy is
# formatted, the check passes; one misformatted line in a source, a header or
# a new file of any checked folder makes it fail and name that file; files
# outside the checked folders are left alone.
#
#   bash check_format.sh SOURCE-DIR
set -u

source_dir=${1:?usage: check_format.sh SOURCE-DIR}
check=$source_dir/scripts/check-format
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "check_format: $*" >&2
  failures=$((failures + 1))
}

formatter=clang-format-14
command -v $formatter >/dev/null || formatter=clang-format

mkdir -p "$work/formatted"
cp -r "$source_dir/src" "$source_dir/tests" "$source_dir/bench" "$source_dir/fuzz" "$source_dir/.clang-format" \
  "$work/formatted/"
(cd "$work/formatted" && find src tests bench fuzz -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
  xargs -0 $formatter -i --style=file) || fail "the copy could not be formatted"

copy() {
  rm -rf "$work/tree" && cp -r "$work/formatted" "$work/tree"
}

run() {
  "$check" --root "$work/tree" >"$work/out" 2>"$work/err"
}

copy
run || fail "the formatted copy fails: $(cat "$work/out" "$work/err")"

# An existing source and header, and new files in each checked folder, each
# given one line that clang-format writes differently from its fourth column.
bad_line='int   badly_spaced ( int x ) {return x;}'
first_cpp=$(cd "$work/formatted" && find src -name '*.cpp' | LC_ALL=C sort | head -n 1)
first_h=$(cd "$work/formatted" && find src -name '*.h' | LC_ALL=C sort | head -n 1)
for file in "$first_cpp" "$first_h" src/probe_new.cpp tests/probe/probe_test.cpp bench/probe_bench.cpp \
  fuzz/probe_fuzz.cpp; do
  copy
  mkdir -p "$(dirname "$work/tree/$file")"
  printf '%s\n' "$bad_line" >>"$work/tree/$file"
  lines=$(wc -l <"$work/tree/$file")
  if run; then
    fail "$file with a misformatted last line passes"
    continue
  fi
  grep -qxF "$file:$lines:4: not formatted as .clang-format says" "$work/out" ||
    fail "$file: expected it named at line $lines, got: $(cat "$work/out")"
  [ "$(wc -l <"$work/out")" -eq 1 ] || fail "$file: other files named too: $(cat "$work/out")"
  grep -qF "1 of " "$work/err" || fail "$file: the count is wrong: $(cat "$work/err")"
done

# Outside src/, tests/, bench/ and fuzz/ nothing is checked.
copy
mkdir -p "$work/tree/samples"
printf '%s\n' "$bad_line" >"$work/tree/samples/probe.cpp"
run || fail "a file outside the checked folders is checked: $(cat "$work/out")"

[ $failures -eq 0 ] || exit 1
echo "check_format: all cases hold"
