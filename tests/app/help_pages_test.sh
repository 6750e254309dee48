#!/bin/sh
# SPDX-License-Identifier: MIT
# Every help context number the program's sources name has its page in assets/help/.
set -eu
root=$1
numbers=$(grep -rhoE '[Hh]elp[A-Za-z]*Context[A-Za-z]* *= *[0-9]+|showHelp\([^,()]*, *[0-9]+\)|BindHelpKey\([^,()]*, *[0-9]+\)' "$root/src" \
  | grep -oE '[0-9]+\)?$' | tr -d ')' | sort -un)
[ -n "$numbers" ] || { echo "FAIL: no help context numbers found"; exit 1; }
missing=0
for n in $numbers; do
  [ "$n" -eq 0 ] && continue   # 0 is the contents page
  if [ ! -f "$root/assets/help/$n.html" ]; then
    echo "FAIL: help context $n has no page assets/help/$n.html"
    missing=1
  fi
done
[ $missing -eq 0 ] && echo "help pages for: $(echo $numbers | tr '\n' ' ')"
exit $missing
