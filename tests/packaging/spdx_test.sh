#!/bin/sh
# SPDX-License-Identifier: MIT
# Every source file of the checkout in $1 names its licence in its first lines:
# "SPDX-License-Identifier: MIT" (after a "#!" line where there is one). In a git checkout the
# files are the ones git tracks; in an unpacked source tree, every file below it but the builds.
set -eu
root=${1:?usage: spdx_test.sh SOURCE-DIR}
list() {
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files -- '*.cpp' '*.h' '*.sh' '*.py' '*CMakeLists.txt' '*.cmake' .ci/run
  else
    (cd "$root" && find . \( -path './build*' -o -path ./.git -o -path ./fuzz/corpus-work \) -prune -o \
      -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.sh' -o -name '*.py' -o -name CMakeLists.txt \
      -o -name '*.cmake' -o -path ./.ci/run \) -print | sed 's|^\./||')
  fi
}
missing=$(list | while read -r f; do
  [ -L "$root/$f" ] && continue
  head -n 2 "$root/$f" | grep -q 'SPDX-License-Identifier: MIT' || echo "$f"
done)
if [ -n "$missing" ]; then
  echo "FAIL: no SPDX-License-Identifier: MIT at the top of:"
  echo "$missing"
  exit 1
fi
echo "every source file names its licence"
