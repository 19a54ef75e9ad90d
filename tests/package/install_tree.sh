#!/bin/bash
# `make install` into a scratch DESTDIR, then the checks of an installation
# on that tree (the launcher finds zunta beside itself, so the tree runs
# where it lies).
#
#   bash install_tree.sh BUILD-DIR SOURCE-DIR PREFIX
set -u

build=${1:?usage: install_tree.sh BUILD-DIR SOURCE-DIR PREFIX}
source=${2:?}
prefix=${3:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
DESTDIR="$work/root" cmake --install "$build" >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  echo "install_tree: cmake --install failed" >&2
  exit 1
}
bash "$(dirname "$0")/installed_checks.sh" "$work/root" "$prefix" "$source" "$build"
