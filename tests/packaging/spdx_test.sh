#!/bin/sh
# SPDX-License-Identifier: MIT
# Every source file of the checkout in $1 names its licence in its first lines:
# "SPDX-License-Identifier: MIT" (after a "#!" line where there is one).
set -eu
root=${1:?usage: spdx_test.sh SOURCE-DIR}
missing=$(git -C "$root" ls-files -- '*.cpp' '*.h' '*.sh' '*.py' | while read -r f; do
  head -n 2 "$root/$f" | grep -q 'SPDX-License-Identifier: MIT' || echo "$f"
done)
if [ -n "$missing" ]; then
  echo "FAIL: no SPDX-License-Identifier: MIT at the top of:"
  echo "$missing"
  exit 1
fi
echo "every source file names its licence"
