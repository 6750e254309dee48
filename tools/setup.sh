# SPDX-License-Identifier: MIT
# Shared by run.sh and test.sh: installs what is missing from Debian/Ubuntu packages and builds
# the program into build/. Sourced, not run.
set -euo pipefail

# Every package the build and the tests use is named here: a minimal install brings no recommended
# packages. "a|b" takes the first that the release has (clang's sanitizer and libFuzzer runtime is
# libclang-rt-dev from Debian 12 and Ubuntu 24.04 on, part of libclang-common-14-dev before).
VORNAK_PACKAGES=(
  cmake ninja-build g++ clang            # compilers and build tools (clang for the fuzzers)
  "libclang-rt-dev|libclang-common-14-dev"  # clang's sanitizer and libFuzzer runtime
  qt6-base-dev qt6-base-dev-tools libgl-dev  # Qt 6 Core, Gui and Widgets
  fonts-dejavu-core                      # the font the offscreen tests measure texts in
  libgtest-dev libgmock-dev              # GoogleTest
  libbenchmark-dev                       # Google Benchmark
  libarchive-dev                         # reading downloaded battle archives
  libgif-dev                             # writing the briefing as an animated GIF
  nlohmann-json3-dev                     # the JSON text form of the game's files
  desktop-file-utils shared-mime-info libxml2-utils  # checks of the installed desktop entry and file types
  dpkg-dev                               # cpack -G DEB finds the package's dependencies with dpkg-shlibdeps
  scdoc                                  # the manual pages, from packaging/*.1.scd
  appstream                              # checks of the installed AppStream file (appstreamcli)
  g++-mingw-w64-x86-64                   # test.sh builds the file base's Windows branch with it
)

vornak_installed() {
  local status
  status=$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true)
  [ "$status" = "install ok installed" ]
}

# The first of the alternatives "a|b|c" that the package lists know (the first when none does).
vornak_resolve() {
  local name names policy
  case $1 in *"|"*) ;; *) echo "$1"; return 0 ;; esac
  IFS='|' read -ra names <<<"$1"
  for name in "${names[@]}"; do
    policy=$(apt-cache policy "$name" 2>/dev/null || true)
    if grep -q 'Candidate: [^(]' <<<"$policy"; then
      echo "$name"
      return 0
    fi
  done
  echo "${names[0]}"
}

vornak_install_missing() {
  local missing=() p
  # An entry with alternatives stands for the one this release has (the first, when the package
  # lists are not there yet): another alternative being installed does not count.
  for p in "${VORNAK_PACKAGES[@]}" "$@"; do
    vornak_installed "$(vornak_resolve "$p")" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  for p in "${!missing[@]}"; do
    missing[$p]=$(vornak_resolve "${missing[$p]}")
  done
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

vornak_jobs() { nproc 2>/dev/null || echo 2; }

# vornak_build DIR [cmake options...]
vornak_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${VORNAK_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
  cmake --build "$dir" -j "$(vornak_jobs)"
}
