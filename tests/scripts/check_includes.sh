#!/bin/bash
# scripts/check-includes on a copy of src/: the copy as it is passes; each
# include along the layers is let through and each include against them fails
# with a line that names the file and the include. Each case adds one include,
# to a file of its own where the layer allows, and creates the header it
# names, so the cases stand whatever the tree holds.
#
#   bash check_includes.sh SOURCE-DIR
set -u

source_dir=${1:?usage: check_includes.sh SOURCE-DIR}
check=$source_dir/scripts/check-includes
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "check_includes: $*" >&2
  failures=$((failures + 1))
}

# A fresh copy of src/ with FILE (a path under src/) given one more line, an
# include of INCLUDE; a quoted INCLUDE of a probe_target.h or of version.h is
# created as an empty header unless it exists.
prepare() {
  local file=$1 include=$2
  rm -rf "$work/tree" && mkdir -p "$work/tree" && cp -r "$source_dir/src" "$work/tree/src"
  mkdir -p "$(dirname "$work/tree/src/$file")"
  case $include in
    \"*\")
      local header=${include#\"}
      header=${header%\"}
      if [[ $header == */probe_target.h || $header == version.h ]] && [ ! -e "$work/tree/src/$header" ]; then
        mkdir -p "$(dirname "$work/tree/src/$header")" && echo '#pragma once' >"$work/tree/src/$header"
      fi
      ;;
  esac
  [ -e "$work/tree/src/$file" ] || printf '#pragma once\n\n' >"$work/tree/src/$file"
  printf '#include %s\n' "$include" >>"$work/tree/src/$file"
  line=$(wc -l <"$work/tree/src/$file")
}

run() {
  "$check" --root "$work/tree" >"$work/out" 2>"$work/err"
}

# The tree itself follows the layers.
rm -rf "$work/tree" && mkdir -p "$work/tree" && cp -r "$source_dir/src" "$work/tree/src"
run || fail "the untouched copy fails: $(cat "$work/out")"

# file | include: each along the layers, folders yet to come included.
allowed=(
  'kit/probe_prompt.h|"toolkit/probe_target.h"'
  'kit/probe_prompt.h|"platform/probe_target.h"'
  'bank/probe_dialog.h|"kit/probe_target.h"'
  'people/probe_dialog.h|"toolkit/probe_target.h"'
  'session/probe_view.h|"people/probe_target.h"'
  'session/probe_view.h|"bank/probe_target.h"'
  'session/probe_view.h|"kit/probe_target.h"'
  'stats/probe_browser.h|"session/probe_target.h"'
  'editor/probe_editor.h|"bank/probe_target.h"'
  'shell/probe_menu.h|"stats/probe_target.h"'
  'shell/probe_menu.h|"editor/probe_target.h"'
  'program/probe_wiring.h|"shell/probe_target.h"'
  'program/probe_wiring.h|"toolkit/sdl/probe_target.h"'
  'toolkit/probe_view.h|"platform/probe_target.h"'
  'toolkit/headless/probe_screen.h|"toolkit/probe_target.h"'
  'toolkit/sdl/probe_window.h|<SDL.h>'
  'toolkit/headless/probe_picture.h|<png.h>'
  'session/probe_log.h|"platform/probe_target.h"'
  'patcher/probe_scan.h|"patcher/probe_target.h"'
  'patcher/probe_scan.h|"version.h"'
  'platform/probe_service.h|"version.h"'
  'printing/probe_port.h|"platform/probe_target.h"'
  'printing/probe_port.h|<cairo.h>'
  'printing/probe_port.h|<cups/cups.h>'
  'zunta_main.cpp|"program/probe_target.h"'
  'korvel_main.cpp|"patcher/probe_target.h"'
)
for entry in "${allowed[@]}"; do
  file=${entry%%|*} include=${entry#*|}
  prepare "$file" "$include"
  run || fail "$file including $include is refused: $(cat "$work/out")"
done

# file | include | what the line says after "src/FILE:LINE: #include INCLUDE: ".
refused=(
  'toolkit/probe_view.h|"shell/probe_target.h"|toolkit may not include shell'
  'toolkit/probe_view.h|"kit/probe_target.h"|toolkit may not include kit'
  'toolkit/sdl/probe_window.h|"program/probe_target.h"|toolkit/sdl may not include program'
  'toolkit/headless/probe_screen.h|"session/probe_target.h"|toolkit/headless may not include session'
  'platform/probe_service.h|"toolkit/probe_target.h"|platform may not include toolkit'
  'platform/probe_service.h|"bank/probe_target.h"|platform may not include bank'
  'platform/probe_service.h|"printing/probe_target.h"|platform may not include printing'
  'program/probe_wiring.h|"printing/probe_target.h"|program may not include printing'
  'printing/probe_port.h|"toolkit/probe_target.h"|printing may not include toolkit'
  'platform/probe_service.h|<cairo.h>|only printing may include cairo.h'
  'platform/probe_service.h|<cups/cups.h>|only printing may include cups/cups.h'
  'patcher/probe_scan.h|"platform/probe_target.h"|patcher may not include platform'
  'kit/probe_prompt.h|"shell/probe_target.h"|kit may not include shell'
  'kit/probe_prompt.h|"people/probe_target.h"|kit may not include people'
  'bank/probe_dialog.h|"people/probe_target.h"|bank may not include people'
  'people/probe_dialog.h|"bank/probe_target.h"|people may not include bank'
  'people/probe_dialog.h|"session/probe_target.h"|people may not include session'
  'session/probe_view.h|"stats/probe_target.h"|session may not include stats'
  'session/probe_view.h|"shell/probe_target.h"|session may not include shell'
  'stats/probe_browser.h|"editor/probe_target.h"|stats may not include editor'
  'editor/probe_editor.h|"shell/probe_target.h"|editor may not include shell'
  'shell/probe_menu.h|"program/probe_target.h"|shell may not include program'
  'shell/probe_menu.h|"toolkit/sdl/probe_target.h"|shell may not include toolkit/sdl'
  'program/probe_wiring.h|"toolkit/headless/probe_target.h"|program may not include toolkit/headless'
  'bank/probe_dialog.h|<SDL.h>|only toolkit/sdl may include SDL.h'
  'toolkit/probe_view.h|<png.h>|only toolkit/headless may include png.h'
  'session/probe_view.h|<gtest/gtest.h>|only no file of src/ may include gtest/gtest.h'
  'people/probe_dialog.h|"probe_target.h"|not a file of src/ named by its path from src/'
  'people/probe_dialog.h|"people/no_such_header.h"|not a file of src/ named by its path from src/'
  'zunta_main.cpp|"toolkit/headless/probe_target.h"|zunta_main may not include toolkit/headless'
  'korvel_main.cpp|"platform/probe_target.h"|korvel_main may not include platform'
)
for entry in "${refused[@]}"; do
  IFS='|' read -r file include message <<<"$entry"
  prepare "$file" "$include"
  if run; then
    fail "$file including $include passes"
    continue
  fi
  expected="src/$file:$line: #include $include: $message"
  grep -qF -- "$expected" "$work/out" ||
    fail "$file including $include: expected the line '$expected', got: $(cat "$work/out")"
done

# Screen-free files reach no toolkit header, directly or through another one.
prepare session/probe_log.cpp '"toolkit/probe_target.h"'
run && fail "a screen-free log including the toolkit passes"
grep -qxF "src/session/probe_log.cpp: screen-free, yet reaches the toolkit: toolkit/probe_target.h" "$work/out" ||
  fail "screen-free log: got $(cat "$work/out")"

prepare stats/probe_view.h '"toolkit/probe_target.h"'
printf '#include "stats/probe_view.h"\n' >"$work/tree/src/stats/report_format.h"
run && fail "a screen-free format reaching the toolkit through a view passes"
grep -qxF "src/stats/report_format.h: screen-free, yet reaches the toolkit: stats/probe_view.h -> toolkit/probe_target.h" \
  "$work/out" || fail "screen-free format: got $(cat "$work/out")"

# A folder that has no layer yet is named, so it gets its rules.
prepare scanning/probe_port.h '"platform/probe_target.h"'
run && fail "a folder without a layer passes"
grep -qxF "src/scanning/probe_port.h: has no layer: add it to ARROWS in scripts/check-includes" \
  "$work/out" || fail "folder without a layer: got $(cat "$work/out")"

prepare probe_tool_main.cpp '"platform/probe_target.h"'
run && fail "a file of src/ without a layer passes"
grep -qxF "src/probe_tool_main.cpp: has no layer: add it to FILE_LAYERS in scripts/check-includes" \
  "$work/out" || fail "file without a layer: got $(cat "$work/out")"

# A waiver lets one known breach through, and says so once it is mended.
sed 's|^WAIVERS = \[$|WAIVERS = [("bank/probe_dialog.h", "people/probe_target.h"),|' "$check" >"$work/check-waived"
grep -qF '("bank/probe_dialog.h", "people/probe_target.h")' "$work/check-waived" || fail "no waiver could be added"
prepare bank/probe_dialog.h '"people/probe_target.h"'
python3 "$work/check-waived" --root "$work/tree" >"$work/out" 2>"$work/err" ||
  fail "a waived include is refused: $(cat "$work/out")"
rm "$work/tree/src/bank/probe_dialog.h"
python3 "$work/check-waived" --root "$work/tree" >"$work/out" 2>"$work/err" || fail "a stale waiver fails the check"
grep -qF "the waiver ('bank/probe_dialog.h', 'people/probe_target.h') is no longer needed" "$work/err" ||
  fail "a stale waiver goes unmentioned: $(cat "$work/err")"

[ $failures -eq 0 ] || exit 1
echo "check_includes: all cases hold"
