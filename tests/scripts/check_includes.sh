#!/bin/bash
# scripts/check-includes on a copy of src/ and CMakeLists.txt: the copy as it
# is passes; each include along the layers CMake links is let through and each
# include against them fails with a line that names the file and the include.
# Each case adds one include, to a file of its own where the layer allows, and
# creates the header it names, so the cases stand whatever the tree holds.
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

fresh_copy() {
  rm -rf "$work/tree" && mkdir -p "$work/tree" && cp -r "$source_dir/src" "$work/tree/src" &&
    cp "$source_dir/CMakeLists.txt" "$work/tree/"
}

# A fresh copy of src/ with FILE (a path under src/) given one more line, an
# include of INCLUDE; a quoted INCLUDE of a probe_target.h or of version.h is
# created as an empty header unless it exists.
prepare() {
  local file=$1 include=$2
  fresh_copy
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
fresh_copy
run || fail "the untouched copy fails: $(cat "$work/out")"

# file | include: each along the layers.
allowed=(
  'kit/probe_prompt.h|"toolkit/probe_target.h"'
  'kit/probe_prompt.h|"platform/probe_target.h"'
  'kit/probe_prompt.h|"data/bank/probe_target.h"'
  'people/probe_dialog.h|"kit/probe_target.h"'
  'people/probe_dialog.h|"data/people/probe_target.h"'
  'session/probe_view.h|"people/probe_target.h"'
  'session/probe_view.h|"data/session/probe_target.h"'
  'stats/probe_browser.h|"session/probe_target.h"'
  'stats/probe_browser.h|"results/probe_target.h"'
  'editor/probe_editor.h|"data/bank/probe_target.h"'
  'program/probe_wiring.h|"shell/probe_target.h"'
  'program/probe_wiring.h|"stats/probe_target.h"'
  'program/window/probe_window.h|"toolkit/sdl/probe_target.h"'
  'data/probe_folder.h|"data/session/probe_target.h"'
  'data/probe_folder.h|<sodium.h>'
  'data/bank/probe_format.h|"text/probe_target.h"'
  'results/probe_lines.h|"data/session/probe_target.h"'
  'datatool/probe_command.h|"data/bank/probe_target.h"'
  'toolkit/probe_view.h|"platform/probe_target.h"'
  'toolkit/headless/probe_screen.h|"toolkit/probe_target.h"'
  'toolkit/sdl/probe_window.h|<SDL.h>'
  'toolkit/headless/probe_picture.h|<png.h>'
  'patcher/probe_scan.h|"patcher/probe_target.h"'
  'patcher/probe_scan.h|"version.h"'
  'platform/probe_service.h|"version.h"'
  'printers/probe_port.h|"platform/probe_target.h"'
  'printing/probe_port.h|"printers/probe_target.h"'
  'printing/probe_port.h|<cairo.h>'
  'printing/probe_port.h|<cups/cups.h>'
  'zunta_main.cpp|"program/probe_target.h"'
  'zunta_main.cpp|"toolkit/sdl/probe_target.h"'
  'zunta_data_main.cpp|"datatool/probe_target.h"'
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
  'platform/probe_service.h|"data/bank/probe_target.h"|platform may not include data/bank'
  'platform/probe_service.h|"printers/probe_target.h"|platform may not include printers'
  'printers/probe_port.h|"printing/probe_target.h"|printers may not include printing'
  'program/probe_wiring.h|"printing/probe_target.h"|program may not include printing'
  'program/probe_wiring.h|"toolkit/sdl/probe_target.h"|program may not include toolkit/sdl'
  'printing/probe_port.h|"toolkit/probe_target.h"|printing may not include toolkit'
  'platform/probe_service.h|<cairo.h>|platform does not link PkgConfig::CAIRO, which cairo.h belongs to'
  'printers/probe_port.h|<cups/cups.h>|printers does not link cups_client, which cups/cups.h belongs to'
  'patcher/probe_scan.h|"platform/probe_target.h"|patcher may not include platform'
  'kit/probe_prompt.h|"shell/probe_target.h"|kit may not include shell'
  'kit/probe_prompt.h|"people/probe_target.h"|kit may not include people'
  'people/probe_dialog.h|"session/probe_target.h"|people may not include session'
  'people/probe_dialog.h|"data/session/probe_target.h"|people may not include data/session'
  'session/probe_view.h|"stats/probe_target.h"|session may not include stats'
  'session/probe_view.h|"shell/probe_target.h"|session may not include shell'
  'stats/probe_browser.h|"editor/probe_target.h"|stats may not include editor'
  'editor/probe_editor.h|"session/probe_target.h"|editor may not include session'
  'shell/probe_menu.h|"stats/probe_target.h"|shell may not include stats'
  'shell/probe_menu.h|"program/probe_target.h"|shell may not include program'
  'data/bank/probe_format.h|"data/people/probe_target.h"|data/bank may not include data/people'
  'data/session/probe_log.h|"data/probe_target.h"|data/session may not include data'
  'data/bank/score_rules.h|"toolkit/probe_target.h"|data/bank may not include toolkit (a screen-free layer: it links no toolkit)'
  'data/probe_folder.h|"kit/probe_target.h"|data may not include kit (a screen-free layer: it links no toolkit)'
  'results/probe_lines.h|"toolkit/probe_target.h"|results may not include toolkit (a screen-free layer: it links no toolkit)'
  'datatool/probe_command.h|"session/probe_target.h"|datatool may not include session (a screen-free layer: it links no toolkit)'
  'data/bank/probe_format.h|<SDL.h>|data/bank does not link PkgConfig::SDL2, which SDL.h belongs to'
  'kit/probe_prompt.h|<sodium.h>|kit does not link PkgConfig::SODIUM, which sodium.h belongs to'
  'toolkit/probe_view.h|<png.h>|toolkit does not link PkgConfig::PNG, which png.h belongs to'
  'session/probe_view.h|<gtest/gtest.h>|no file of src/ may include gtest/gtest.h'
  'people/probe_dialog.h|"probe_target.h"|not a file of src/ named by its path from src/'
  'people/probe_dialog.h|"people/no_such_header.h"|not a file of src/ named by its path from src/'
  'zunta_main.cpp|"toolkit/headless/probe_target.h"|zunta_main.cpp may not include toolkit/headless'
  'zunta_data_main.cpp|"toolkit/probe_target.h"|zunta_data_main.cpp may not include toolkit'
  'korvel_main.cpp|"platform/probe_target.h"|korvel_main.cpp may not include platform'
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

# Screen-free code reaches no toolkit header through another header either:
# the view it includes may not be included in the first place.
prepare data/session/probe_log.cpp '"session/probe_view.h"'
printf '#pragma once\n#include "toolkit/view.h"\n' >"$work/tree/src/session/probe_view.h"
run && fail "a screen-free log including a view passes"
grep -qF "src/data/session/probe_log.cpp:3: #include \"session/probe_view.h\": data/session may not include session" \
  "$work/out" || fail "screen-free log through a view: got $(cat "$work/out")"

# A change of the link lines is a change of the rules: once data/bank links
# the toolkit, the include above passes.
prepare data/bank/score_rules.h '"toolkit/probe_target.h"'
sed -i 's|^zunta_library(data_bank src/data/bank text platform)$|zunta_library(data_bank src/data/bank text platform toolkit)|' \
  "$work/tree/CMakeLists.txt"
grep -q 'data_bank src/data/bank text platform toolkit)' "$work/tree/CMakeLists.txt" || fail "no link could be added"
run || fail "an include its library links is refused: $(cat "$work/out")"

# A folder that no library declares is named, so it gets its link line.
prepare scanning/probe_port.h '"platform/probe_target.h"'
run && fail "a folder without a library passes"
grep -qxF "src/scanning/probe_port.h: belongs to no library: declare its folder with zunta_library in CMakeLists.txt" \
  "$work/out" || fail "folder without a library: got $(cat "$work/out")"

prepare probe_tool_main.cpp '"platform/probe_target.h"'
run && fail "a file of src/ without a program passes"
grep -qxF "src/probe_tool_main.cpp: belongs to no library: make it a program's main file with add_executable in CMakeLists.txt" \
  "$work/out" || fail "file without a program: got $(cat "$work/out")"

[ $failures -eq 0 ] || exit 1
echo "check_includes: all cases hold"
