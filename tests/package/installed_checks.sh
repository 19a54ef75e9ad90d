#!/bin/bash
# Checks an installation of zunta as a user and an IT person meet it: the
# files in place, the licence in the copyright file (which lists every
# library linked), what zunta loads (the printing libraries only through its
# printing module, which prints from where it is installed), the desktop
# entries, the icons, the manual pages and the help, the data folder the
# entries choose, and both entries starting zunta in its mode in a real
# window.
#
#   bash installed_checks.sh ROOT PREFIX SOURCE-DIR BUILD-DIR
#
# ROOT is the DESTDIR of the installation ("" for one on this machine),
# PREFIX the prefix it was configured with. zunta-data is expected when
# BUILD-DIR holds it.
set -u

fail() {
  echo "installed_checks: $*" >&2
  exit 1
}

root=${1?usage: installed_checks.sh ROOT PREFIX SOURCE-DIR BUILD-DIR}
prefix=${2:?}
source=${3:?}
build=${4:?}
here=$(cd "$(dirname "$0")" && pwd)
tree=$root$prefix
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for tool in desktop-file-validate man od ldd readelf dpkg; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps installs it)"
done

version=$(sed -n 's/^#define ZUNTA_VERSION "\(.*\)"$/\1/p' "$source/src/version.h")
[ -n "$version" ] || fail "no version in src/version.h"

# 1. The files.
programs=(zunta korvel)
[ -x "$build/zunta-data" ] && programs+=(zunta-data)
sizes=(16 22 24 32 48 64 128 256)
# The printing module's folder, as the build was configured (lib, or
# lib/<multiarch> for the prefix /usr).
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
[ -n "$libdir" ] || fail "$build/CMakeCache.txt names no CMAKE_INSTALL_LIBDIR"
module=$libdir/zunta/zunta-printing.so
expected=(libexec/zunta/zunta-start share/applications/zunta.desktop share/applications/zunta-teacher.desktop
  share/doc/zunta/copyright share/doc/zunta/changelog.gz "$module")
for program in "${programs[@]}"; do
  expected+=("bin/$program" "share/man/man1/$program.1.gz" "share/man/ru/man1/$program.1.gz")
done
for size in "${sizes[@]}"; do expected+=("share/icons/hicolor/${size}x${size}/apps/zunta.png"); done
for file in "${expected[@]}"; do
  [ -f "$tree/$file" ] || fail "$tree/$file is missing"
done
for program in "${programs[@]}" zunta-start; do
  file=$tree/bin/$program
  [ "$program" = zunta-start ] && file=$tree/libexec/zunta/zunta-start
  [ -x "$file" ] || fail "$file is not executable"
done
[ "$(stat -c %a "$tree/$module")" = 644 ] || fail "$tree/$module has the mode $(stat -c %a "$tree/$module"), not 644"
grep -q 'Uni2-VGA16' "$tree/share/doc/zunta/copyright" || fail "the copyright file does not name the font's origin"
grep -q 'Bolkhovityanov' "$tree/share/doc/zunta/copyright" || fail "the copyright file lacks the font's licence"

# The copyright file: our files under the MIT licence with the copyright
# line and the text of LICENSE, and among its notes the Debian package of
# every library that a program or the printing module links directly.
copyright=$tree/share/doc/zunta/copyright
[ -f "$source/LICENSE" ] || fail "$source/LICENSE is missing"
grep -Fqx 'Copyright (c) 2026–2027 the zunta authors' "$source/LICENSE" || fail "LICENSE lacks the copyright line"
ours=$(awk -v RS= '/^Files: \*\n/' "$copyright")
[ "$(sed -n 2,3p <<<"$ours")" = "$(printf 'Copyright: 2026–2027 the zunta authors\nLicense: MIT')" ] ||
  fail "the copyright file's \"Files: *\" does not name the zunta authors and the MIT licence: $(sed -n 2,3p <<<"$ours")"
diff <(sed -n '4,$p' <<<"$ours" | sed 's/^ //; s/^\.$//') <(sed -n '/^Permission /,$p' "$source/LICENSE") >"$work/licence.diff" ||
  fail "the copyright file's MIT text differs from LICENSE: $(cat "$work/licence.diff")"
# The packages the notes name, as "(package)" or "(package, package)".
listed=$(grep -o '([a-z0-9][a-z0-9.+-]*\(, [a-z0-9][a-z0-9.+-]*\)*)' "$copyright" | tr -d '()' | tr ',' '\n' | tr -d ' ')
# The Debian package that holds the shared library at PATH (dpkg may know
# it with or without the /usr in front).
owner() {
  local path=$1 other
  case $path in /usr/*) other=${path#/usr} ;; *) other=/usr$path ;; esac
  { dpkg -S "$path" 2>/dev/null || dpkg -S "$other" 2>/dev/null; } | head -1 | sed 's/:.*//'
}
for file in "${programs[@]/#/bin/}" "$module"; do
  needed=$(LC_ALL=C readelf -d "$tree/$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
  resolved=$(ldd "$tree/$file") || fail "ldd cannot read $tree/$file"
  for soname in $needed; do
    path=$(awk -v name="$soname" '$1 == name && $2 == "=>" { print $3 }' <<<"$resolved")
    [ -n "$path" ] || fail "$file: ldd does not resolve $soname"
    package=$(owner "$path")
    [ -n "$package" ] || fail "$file links $path, which no Debian package holds"
    grep -Fqx "$package" <<<"$listed" ||
      fail "$file links $soname of the package $package, which the copyright file's notes do not list"
  done
done

# 2. The icons: PNG files of the size their folder names.
for size in "${sizes[@]}"; do
  file=$tree/share/icons/hicolor/${size}x${size}/apps/zunta.png
  header=$(od -An -tx1 -N24 "$file" | tr -d ' \n')
  hex=$(printf '%08x' "$size")
  [ "${header:0:16}" = 89504e470d0a1a0a ] || fail "$file is not a PNG file"
  [ "${header:32:16}" = "$hex$hex" ] || fail "$file is not ${size}x${size}: ${header:32:16}"
done

# 3. What zunta loads: the printing libraries (cairo, libcups) only through
# its module, when a report needs them (libpng it links for the pictures of
# items, never for the PNG writer of the tests).
libraries=$(ldd "$tree/bin/zunta") || fail "ldd cannot read $tree/bin/zunta"
for library in libcairo libcups libfontconfig libgnutls; do
  grep -q "^[[:space:]]*$library[.-]" <<<"$libraries" && fail "zunta loads $library at start-up: $libraries"
done
libraries=$(ldd "$tree/$module") || fail "ldd cannot read $tree/$module"
for library in libcairo libcups; do
  grep -q "^[[:space:]]*$library[.-]" <<<"$libraries" || fail "the printing module does not link $library: $libraries"
done
# The module is found where the installation put it, from the programs'
# folder: a program of the build that prints as zunta does, in a copy of the
# tree's layout, prints a PDF through it.
if [ -x "$build/printer_probe" ]; then
  mkdir -p "$work/layout/bin" "$work/layout/$libdir/zunta"
  cp "$build/printer_probe" "$work/layout/bin/"
  cp "$tree/$module" "$work/layout/$module"
  printed=$(ZUNTA_PRINTER="pdf:$work/probe.pdf" "$work/layout/bin/printer_probe" x 2>&1) ||
    fail "no report through the installed printing module: $printed"
  [ "$(head -c 5 "$work/probe.pdf" 2>/dev/null)" = "%PDF-" ] || fail "the installed printing module wrote no PDF"
fi

# 4. The desktop entries.
launcher=$prefix/libexec/zunta/zunta-start
for entry in zunta zunta-teacher; do
  file=$tree/share/applications/$entry.desktop
  desktop-file-validate "$file" || fail "$entry.desktop is not valid"
  grep -Fqx 'Icon=zunta' "$file" || fail "$entry.desktop does not show the icon"
done
grep -Fqx 'Name=ZUNTA' "$tree/share/applications/zunta.desktop" || fail "the pupils' entry is not named ZUNTA"
grep -Fqx 'Name=ZUNTA — учитель' "$tree/share/applications/zunta-teacher.desktop" ||
  fail "the teacher's entry is not named \"ZUNTA — учитель\""
grep -Fqx "Exec=$launcher" "$tree/share/applications/zunta.desktop" || fail "the pupils' entry starts something else"
grep -Fqx "Exec=$launcher /T" "$tree/share/applications/zunta-teacher.desktop" ||
  fail "the teacher's entry does not start with /T"

# 5. The manual pages render without a warning and name their program, the
# version and the licence.
for program in "${programs[@]}"; do
  for language in man1 ru/man1; do
    page=$tree/share/man/$language/$program.1.gz
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>"$work/man.err")
    [ -s "$work/man.err" ] && fail "$page: $(cat "$work/man.err")"
    grep -Eq "^ *$program +- " <<<"$text" || fail "$page has no name line for $program"
    grep -q "zunta $version" <<<"$text" || fail "$page does not show version $version"
    grep -Eq "(The MIT licence; its text is in|Лицензия MIT; её текст — в файле) $prefix/share/doc/zunta/copyright\." \
      <<<"$text" || fail "$page does not name the MIT licence and the file of its text"
  done
done

# The help of zunta-data names the licence, in the terminal's encoding.
if [ -x "$tree/bin/zunta-data" ]; then
  help=$(LANG=C.UTF-8 "$tree/bin/zunta-data" --help) || fail "zunta-data --help failed"
  grep -Fqx 'zunta-data распространяется по лицензии MIT.' <<<"$help" || fail "zunta-data --help does not name the licence"
fi

# 6. The data folder the launcher chooses.
sign_off=$(printf 'ZUNTA, версия %s: работа завершена.\n\n' "$version")
usage=$(printf 'Неправильно указаны параметры.\n  Формат записи: ZUNTA /T[:пароль]\n')
# Runs the launcher with a fresh home and the given environment; two
# parameters make zunta print its usage lines and end without a window.
# It starts in the home folder, as from a desktop.
start() {
  rm -rf "$work/home"
  mkdir "$work/home"
  (cd "$work/home" && env -u ZUNTA_DATA -u XDG_DATA_HOME HOME="$work/home" LANG=C.UTF-8 "$@" "$root$launcher" a b) \
    >"$work/out" 2>"$work/err"
}
start
[ $? -eq 0 ] || fail "the launcher failed: $(cat "$work/err")"
[ "$(cat "$work/out")" = "$usage" ] || fail "the launcher did not start zunta: $(cat "$work/out" "$work/err")"
[ -d "$work/home/.local/share/zunta" ] || fail "the default data folder was not made"
[ "$(stat -c %a "$work/home/.local/share/zunta")" = 700 ] || fail "the data folder is not its owner's only"
start XDG_DATA_HOME="$work/home/data"
[ -d "$work/home/data/zunta" ] || fail "XDG_DATA_HOME was not followed"
start XDG_DATA_HOME=relative
[ -d "$work/home/.local/share/zunta" ] && [ ! -e "$work/home/relative" ] || fail "a relative XDG_DATA_HOME was used"
mkdir -p "$work/shared"
start ZUNTA_DATA="$work/shared"
[ "$(cat "$work/out")" = "$usage" ] || fail "ZUNTA_DATA: zunta did not start"
[ -e "$work/home/.local/share/zunta" ] && fail "ZUNTA_DATA: the default folder was made as well"
# A folder that is not there (a file server not mounted) or a relative one
# is refused with a message, and nothing is made.
for wrong in "$work/not-mounted" "relative/folder"; do
  start ZUNTA_DATA="$wrong"
  [ $? -eq 1 ] || fail "ZUNTA_DATA=$wrong was not refused"
  grep -q "^zunta: .*ZUNTA_DATA\|^zunta: .*$wrong" "$work/err" || fail "ZUNTA_DATA=$wrong: no message"
  [ -s "$work/out" ] && fail "ZUNTA_DATA=$wrong: zunta was started"
  [ -e "$work/not-mounted" ] || [ -e "$work/home/relative" ] && fail "ZUNTA_DATA=$wrong: a folder was made"
done

# A default folder that cannot be made is reported too.
: >"$work/blocked-file"
start XDG_DATA_HOME="$work/blocked-file/data"
[ $? -eq 1 ] || fail "a default folder that cannot be made was not reported"
grep -q "^zunta: .*$work/blocked-file/data/zunta" "$work/err" || fail "no message for the folder that cannot be made"
[ -s "$work/out" ] && fail "zunta was started without its data folder"

# 7. Both entries in a real window on a fresh data folder.
entries=$tree/share/applications
rm -rf "$work/home" && mkdir "$work/home"
# Runs one entry in MODE with the data folder named by DATA (empty: the
# default one); what zunta printed lands in $work/MODE.out.
run_entry() {
  local entry=$1 mode=$2 data=$3
  env -u XDG_DATA_HOME -u ZUNTA_DATA HOME="$work/home" ${data:+ZUNTA_DATA="$data"} \
    bash "$here/desktop_session.sh" "$entries/$entry.desktop" "$root" "$mode" "$work/$mode.out" ||
    fail "$entry.desktop in $mode mode"
  [ "$(cat "$work/$mode.out")" = "$sign_off" ] || fail "$entry.desktop: no sign-off: $(cat "$work/$mode.out")"
}
run_entry zunta pupil ""
run_entry zunta-teacher teacher ""
# The class the teacher added: counted name "5A" and class number 1.
class=$(od -An -tx1 "$work/home/.local/share/zunta/Class.dat" 2>/dev/null | tr -d ' \n')
[ "$class" = 0235410100 ] || fail "the teacher's entry: Class.dat holds '$class', not the class 5A"
# The same entry on a folder named by ZUNTA_DATA.
rm -rf "$work/shared" && mkdir "$work/shared"
run_entry zunta-teacher teacher "$work/shared"
[ -f "$work/shared/Class.dat" ] || fail "ZUNTA_DATA: the class was not stored in the named folder"
echo "installed_checks: passed"
