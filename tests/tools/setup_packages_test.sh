#!/bin/sh
# SPDX-License-Identifier: MIT
# Every file the build and the tests use comes from a package that tools/setup.sh names, or that a
# named package depends on: a minimal install leaves out recommended packages, so a file that is
# only reached through a recommendation is missing on a fresh machine.
#   setup_packages_test.sh SOURCE_DIR
set -eu
src=$1
command -v dpkg-query >/dev/null && command -v apt-cache >/dev/null || { echo "not a Debian system"; exit 77; }

named=$(bash -c 'source "$1/tools/setup.sh"; for p in "${VORNAK_PACKAGES[@]}"; do
  IFS="|" read -ra names <<<"$p"; for n in "${names[@]}"; do
    dpkg-query -W -f="\${Status}\n" "$n" 2>/dev/null | grep -q "install ok installed" && echo "$n"; done; done' _ "$src")
# Everything the named packages pull in on an install without recommendations.
closure=$(apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts --no-breaks \
  --no-replaces --no-enhances $named | grep -v '^ ' | sed 's/:.*//' | sort -u)

arch=$(uname -m)
fail=0
check() {   # check WHAT FILE
  [ -e "$2" ] || { echo "FAIL: $1: $2 is not installed"; fail=1; return; }
  owner=$(dpkg-query -S "$2" 2>/dev/null | head -n1 | sed 's/[:,].*//')
  [ -n "$owner" ] || { echo "FAIL: $1: no package owns $2"; fail=1; return; }
  if ! printf '%s\n' "$closure" | grep -qx "$owner"; then
    echo "FAIL: $1: $2 belongs to $owner, which tools/setup.sh neither names nor depends on"
    fail=1
  fi
}
first() { for f in "$@"; do [ -e "$f" ] && { echo "$f"; return; }; done; echo "$1"; }

check "libFuzzer runtime" "$(clang++ -print-file-name=libclang_rt.fuzzer-$arch.a)"
check "clang's AddressSanitizer runtime" "$(clang++ -print-file-name=libclang_rt.asan-$arch.a)"
check "g++'s AddressSanitizer runtime" "$(realpath "$(g++ -print-file-name=libasan.so)")"
check "g++'s UndefinedBehaviorSanitizer runtime" "$(realpath "$(g++ -print-file-name=libubsan.so)")"
check "Qt's offscreen platform" "$(first /usr/lib/*/qt6/plugins/platforms/libqoffscreen.so)"
check "OpenGL headers for Qt's CMake files" /usr/include/GL/gl.h
check "GoogleTest" /usr/include/gtest/gtest.h
check "GoogleMock" /usr/include/gmock/gmock.h
check "Google Benchmark" /usr/include/benchmark/benchmark.h
check "libarchive" /usr/include/archive.h
check "a font for the offscreen tests" "$(first /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)"
check "the Debian package's dependency finder" /usr/bin/dpkg-shlibdeps
check "the MinGW cross compiler" "$(realpath "$(command -v x86_64-w64-mingw32-g++ || echo /usr/bin/x86_64-w64-mingw32-g++)")"
exit $fail
