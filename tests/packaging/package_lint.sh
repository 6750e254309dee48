#!/bin/sh
# SPDX-License-Identifier: MIT
# Makes the Debian package from the release build in $1 (configured as README.md says) and runs
# lintian on it: fails on any error or warning lintian reports.
set -eu
build=${1:?usage: package_lint.sh RELEASE-BUILD-DIR}
command -v lintian >/dev/null || { echo "lintian not found (Debian package lintian)"; exit 2; }
cmake --build "$build"
rm -f "$build"/vornak_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log"; exit 1; }
deb=$(ls "$build"/vornak_*.deb)
# lintian's own exit status tells errors only; its tags tell warnings too.
report=$(lintian --fail-on none "$deb" 2>&1)
echo "$report"
if printf '%s\n' "$report" | grep -q '^[EW]: '; then
  echo "FAIL: lintian reports errors or warnings for $deb"
  exit 1
fi
echo "lintian: no error and no warning for $deb"
