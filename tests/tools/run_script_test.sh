#!/bin/sh
# SPDX-License-Identifier: MIT
# run.sh builds in the checkout but starts the editor in the caller's folder, so that a relative
# file name means what the caller meant. Checked on a copy of run.sh whose set-up and build do
# nothing and whose "editor" reports its folder and arguments.
#   run_script_test.sh SOURCE_DIR
set -eu
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/checkout/tools" "$work/checkout/build/src" "$work/caller/docs"
cp "$src/run.sh" "$work/checkout/"
cat >"$work/checkout/tools/setup.sh" <<'STUB'
vornak_install_missing() { [ "$(pwd)" = "$VORNAK_TEST_CHECKOUT" ] || echo "set-up ran in $(pwd)" >&2; }
vornak_build() { [ "$(pwd)" = "$VORNAK_TEST_CHECKOUT" ] || { echo "build ran in $(pwd)" >&2; exit 1; }; }
STUB
cat >"$work/checkout/build/src/vornak" <<'STUB'
#!/bin/sh
pwd
for a in "$@"; do [ -f "$a" ] && echo "found $a" || echo "missing $a"; done
STUB
chmod +x "$work/checkout/build/src/vornak"
: >"$work/caller/docs/a.tie"
caller=$(cd "$work/caller" && pwd)
checkout=$(cd "$work/checkout" && pwd)
out=$(cd "$caller" && VORNAK_TEST_CHECKOUT=$checkout bash ../checkout/run.sh docs/a.tie "name with space.tie")
expected="$caller
found docs/a.tie
missing name with space.tie"
if [ "$out" != "$expected" ]; then
  echo "FAIL: run.sh started the editor with:"
  echo "$out"
  echo "expected:"
  echo "$expected"
  exit 1
fi
