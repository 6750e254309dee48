#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds everything and runs every test headless:
#   1. the core tests under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/),
#   2. each file reader under libFuzzer for a bounded time (build-fuzz/),
#   3. the whole suite, editor included, on Qt's offscreen platform (build/),
#   4. the file base's Windows branch, cross-compiled and linked with MinGW (build-windows/).
cd "$(dirname "$0")"
source tools/setup.sh
vornak_install_missing
export QT_QPA_PLATFORM=offscreen
jobs=$(vornak_jobs)
fuzz_seconds=${VORNAK_FUZZ_SECONDS:-60}

echo "== core tests under the sanitizers"
vornak_build build-asan -DVORNAK_SANITIZE=ON -DVORNAK_EDITOR=OFF -DVORNAK_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzzing the file readers for ${fuzz_seconds} s"
vornak_build build-fuzz -DVORNAK_FUZZ=ON -DVORNAK_EDITOR=OFF -DVORNAK_TESTS=OFF -DVORNAK_BENCH=OFF \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
fuzz/run_fuzzers.sh build-fuzz/fuzz "$fuzz_seconds"

echo "== all tests"
vornak_build build
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== the file base's Windows branch, cross-compiled"
mkdir -p build-windows
x86_64-w64-mingw32-g++ -std=c++20 -Wall -Wextra -Werror -O1 -Isrc tools/windows_file_base_check.cpp \
  src/base/file_io.cpp -static -o build-windows/file_base_check.exe
