#!/bin/bash
# The Debian package on this machine: checks its control fields, lintian on
# it and on its copyright file, installs it with dpkg, runs the checks of an
# installation on it (both desktop entries in a real window, on a fresh data
# folder), shows a manual page through man, and removes it again, checking
# that nothing is left.
#
#   bash package_test.sh PACKAGE-BUILD-DIR SOURCE-DIR
#
# It changes the machine, so it needs root, and it refuses to run where a
# package named zunta is installed already: that one is not its to replace
# or remove.
set -u

fail() {
  echo "package_test: $*" >&2
  exit 1
}

build=${1:?usage: package_test.sh PACKAGE-BUILD-DIR SOURCE-DIR}
source=${2:?}
here=$(cd "$(dirname "$0")" && pwd)
[ "$(id -u)" -eq 0 ] || fail "installing a package needs root"
for tool in dpkg dpkg-deb lintian man; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps installs it)"
done
if dpkg-query -W -f='${Status}' zunta 2>/dev/null | grep -q 'installed'; then
  fail "a zunta package is installed on this machine already; remove it first"
fi

version=$(sed -n 's/^#define ZUNTA_VERSION "\(.*\)"$/\1/p' "$source/src/version.h")
package=$build/zunta_${version}_$(dpkg --print-architecture).deb
[ -f "$package" ] || fail "$package is not built (make package)"

# 1. The control fields.
field() { dpkg-deb -f "$package" "$1"; }
[ "$(field Package)" = zunta ] || fail "the package is named $(field Package)"
[ "$(field Version)" = "$version" ] || fail "the package has version $(field Version), not $version"
[ -n "$(field Maintainer)" ] || fail "the package names no maintainer"
depends=$(field Depends)
# The printing libraries come through the printing module.
for library in libc6 libsdl2-2.0-0 libsodium23 libstdc++6 libcairo2 libcups2 libxlsxwriter4; do
  case ", $depends," in
    *", $library "* | *", $library,"*) ;;
    *) fail "Depends lacks $library: $depends" ;;
  esac
done
# lintian: no error at all, shown with every tag down to the pedantic ones,
# and no copyright, licence or address tag above info.
lintian --fail-on error -EvIL +pedantic "$package" 2>/dev/null || fail "lintian reports errors"
bash "$here/copyright_lintian.sh" "$package" "$source" || fail "lintian on the copyright file"

# 2. Installed, checked and removed; removed also when a check fails.
installed=""
cleanup() {
  [ -n "$installed" ] && dpkg --purge zunta >/dev/null 2>&1
}
trap cleanup EXIT
installed=yes
dpkg -i "$package" || fail "dpkg -i failed"
[ "$(dpkg-query -W -f='${Status}' zunta)" = "install ok installed" ] || fail "the package is not installed"

bash "$here/installed_checks.sh" "" /usr "$source" "$build" || fail "the installed package"
page=$(man -w zunta) || fail "man does not find zunta"
[ "$page" = /usr/share/man/man1/zunta.1.gz ] || fail "man zunta shows $page"
[ "$(man -L ru -w zunta)" = /usr/share/man/ru/man1/zunta.1.gz ] || fail "man finds no Russian page"
MANPAGER=cat MANWIDTH=80 LC_ALL=C.UTF-8 man zunta 2>/dev/null | grep -q 'classroom testing program' ||
  fail "man zunta does not show the page"

files=$(dpkg-query -L zunta |
  grep -v '^/usr\(/share\(/doc\|/man\(/ru\)\?\(/man1\)\?\|/icons\(/hicolor\(/[0-9x]*\(/apps\)\?\)\?\)\?\|/applications\)\?\|/bin\|/libexec\|/lib\(/[a-z0-9_]*-linux-[a-z0-9_]*\)\?\)\?$')
grep -Fqx /usr/bin/zunta <<<"$files" || fail "the package's file list lacks /usr/bin/zunta"
grep -q '^/usr/lib/.*/zunta/zunta-printing\.so$' <<<"$files" || fail "the package's file list lacks the printing module"
dpkg --purge zunta >/dev/null || fail "dpkg --purge failed"
installed=""
dpkg-query -W -f='${Status}' zunta 2>/dev/null | grep -q 'installed' && fail "the package is still installed"
while read -r file; do
  [ -e "$file" ] && fail "$file is left after removal"
done <<<"$files"
[ -e /usr/libexec/zunta ] && fail "/usr/libexec/zunta is left after removal"
echo "package_test: passed"
