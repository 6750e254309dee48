#!/bin/sh
# SPDX-License-Identifier: MIT
# What tools/setup.sh installs on a fresh machine, with the package tools replaced by stand-ins
# that say what is installed and what the release has, and record what would be installed.
#   setup_install_test.sh SOURCE_DIR
set -eu
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
for a in "$@"; do p=$a; done
grep -qx "$p" "$FAKE/installed" && printf 'install ok installed'
exit 0
STUB
cat >"$work/bin/apt-cache" <<'STUB'
#!/bin/sh
[ "$1" = policy ] || exit 1
if grep -qx "$2" "$FAKE/available"; then printf '%s:\n  Installed: (none)\n  Candidate: 1.0\n' "$2"; fi
exit 0
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
[ "$1" = update ] && exit 0
shift 4   # install -y -qq --no-install-recommends
printf '%s\n' "$@" >"$FAKE/wanted"
STUB
printf '#!/bin/sh\necho 0\n' >"$work/bin/id"
chmod +x "$work/bin/"*

fail=0
# installs WHAT AVAILABLE INSTALLED EXPECTED: runs the set-up; EXPECTED is what it must install.
installs() {
  printf '%s\n' $2 >"$work/available"
  printf '%s\n' $3 >"$work/installed"
  rm -f "$work/wanted"
  FAKE=$work PATH="$work/bin:$PATH" bash -c 'source "$1/tools/setup.sh"
    VORNAK_PACKAGES=(clang "libclang-rt-dev|libclang-common-14-dev" g++); vornak_install_missing >/dev/null' _ "$src"
  got=$(cat "$work/wanted" 2>/dev/null | tr '\n' ' ' | sed 's/ $//')
  if [ "$got" != "$4" ]; then
    echo "FAIL: $1: installs '$got', expected '$4'"
    fail=1
  fi
}
# clang brings libclang-common-14-dev with it, but not the runtime, which is only recommended.
installs "a fresh Debian 12" "clang libclang-rt-dev libclang-common-14-dev g++" "clang libclang-common-14-dev g++" \
  "libclang-rt-dev"
installs "a release whose runtime is in libclang-common" "clang libclang-common-14-dev g++" \
  "clang libclang-common-14-dev g++" ""
installs "nothing installed yet" "clang libclang-rt-dev libclang-common-14-dev g++" "" "clang libclang-rt-dev g++"
installs "everything there" "clang libclang-rt-dev libclang-common-14-dev g++" \
  "clang libclang-rt-dev libclang-common-14-dev g++" ""

# The real list names only packages the release has, once each alternative is resolved.
if command -v apt-cache >/dev/null && [ -n "$(ls /var/lib/apt/lists 2>/dev/null | grep Packages || true)" ]; then
  for p in $(bash -c 'source "$1/tools/setup.sh"; for p in "${VORNAK_PACKAGES[@]}"; do vornak_resolve "$p"; done' _ "$src"); do
    apt-cache policy "$p" 2>/dev/null | grep -q 'Candidate: [^(]' || { echo "FAIL: $p is not a package of this release"; fail=1; }
  done
fi
exit $fail
