#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every fuzz target in BUILD_DIR side by side for SECONDS seconds, each on a copy of its seed
# corpus. Any crash, leak or sanitizer report fails the run.
set -euo pipefail
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
work="$here/corpus-work"
rm -rf "$work"
mkdir -p "$work"
pids=()
names=()
for exe in "$build"/*_fuzz; do
  [ -x "$exe" ] || continue
  name=$(basename "$exe" _fuzz)
  mkdir -p "$work/$name"
  if [ -d "$here/seeds/$name" ]; then cp "$here/seeds/$name"/* "$work/$name"/ 2>/dev/null || true; fi
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/$name-" "$work/$name" >"$work/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${names[$i]}: no crash ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/${names[$i]}.log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz ${names[$i]}: FAILED"
    tail -n 60 "$work/${names[$i]}.log"
    status=1
  fi
done
exit $status
