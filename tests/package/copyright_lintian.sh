#!/bin/bash
# Runs lintian's copyright, licence and mail-address checks on a package and
# on its copyright file as Debian checks the one of a source package: lintian
# reads a copyright file as DEP-5 (licence paragraphs, file patterns) only
# there, so the file is put into a throw-away source package beside the
# files that its patterns name. Shows lintian's report and fails on a tag
# above info.
#
#   bash copyright_lintian.sh PACKAGE-FILE SOURCE-DIR
set -u

fail() {
  echo "copyright_lintian: $*" >&2
  exit 1
}

package=${1:?usage: copyright_lintian.sh PACKAGE-FILE SOURCE-DIR}
source=${2:?}
for tool in dpkg-deb dpkg-source lintian tar; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps installs it)"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

name=$(dpkg-deb -f "$package" Package)
version=$(dpkg-deb -f "$package" Version)
maintainer=$(dpkg-deb -f "$package" Maintainer)
tree=$work/$name-$version
mkdir -p "$tree/debian/source"
dpkg-deb --fsys-tarfile "$package" | tar -xO "./usr/share/doc/$name/copyright" >"$tree/debian/copyright" ||
  fail "$package holds no /usr/share/doc/$name/copyright"

# The files of the source tree that a paragraph names by a path of its own
# ("*" stands for the rest, which these cover too).
while read -r pattern; do
  [ "$pattern" = "*" ] && continue
  [ -f "$source/$pattern" ] || fail "the copyright file names $pattern, which the source tree lacks"
  mkdir -p "$tree/$(dirname "$pattern")"
  cp "$source/$pattern" "$tree/$pattern"
done < <(sed -n 's/^Files: *//p' "$tree/debian/copyright" | tr ' ' '\n' | sed '/^$/d')

echo '3.0 (native)' >"$tree/debian/source/format"
cat >"$tree/debian/control" <<EOF
Source: $name
Section: $(dpkg-deb -f "$package" Section)
Priority: optional
Maintainer: $maintainer
Build-Depends: debhelper-compat (= 13)
Standards-Version: 4.6.2
Rules-Requires-Root: no

Package: $name
Architecture: any
Depends: \${shlibs:Depends}, \${misc:Depends}
Description: $(dpkg-deb -f "$package" Description | head -1)
 The copyright file of the package, checked as a source package's.
EOF
printf '#!/usr/bin/make -f\n%%:\n\tdh $@\n' >"$tree/debian/rules"
chmod +x "$tree/debian/rules"
cat >"$tree/debian/changelog" <<EOF
$name ($version) unstable; urgency=medium

  * The package's copyright file.

 -- $maintainer  Tue, 01 Dec 2026 00:00:00 +0000
EOF
(cd "$work" && dpkg-source -b "$name-$version" >"$work/source.log" 2>&1) ||
  fail "dpkg-source could not build the source package: $(cat "$work/source.log")"

checks=debian/copyright,debian/copyright/dep5,debian/copyright/apache-notice,files/licenses,fields/mail-address
lintian --fail-on none --check-part "$checks" -EvIL +pedantic "$work/${name}_$version.dsc" "$package" >"$work/lintian.out" 2>&1
status=$?
grep -v '^running with root privileges' "$work/lintian.out"
[ $status -eq 0 ] || fail "lintian failed with status $status"
grep -q '^[EW]: ' "$work/lintian.out" && fail "lintian reports copyright, licence or address tags above info"
echo "copyright_lintian: passed"
