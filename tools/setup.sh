# Shared by run.sh and test.sh: installs what is missing from Debian/Ubuntu packages and builds
# the program into build/. Sourced, not run.
set -euo pipefail

VORNAK_PACKAGES=(
  cmake ninja-build g++ clang            # compilers and build tools (clang for the fuzzers)
  qt6-base-dev qt6-base-dev-tools libgl-dev  # Qt 6 Core, Gui and Widgets
  libgtest-dev libgmock-dev              # GoogleTest
  libbenchmark-dev                       # Google Benchmark
  libarchive-dev                         # reading downloaded battle archives
  nlohmann-json3-dev                     # the JSON text form of the game's files
  desktop-file-utils shared-mime-info libxml2-utils  # checks of the installed desktop entry and file types
  dpkg-dev                               # cpack -G DEB finds the package's dependencies with dpkg-shlibdeps
  scdoc                                  # the manual pages, from packaging/*.1.scd
  appstream                              # checks of the installed AppStream file (appstreamcli)
)

vornak_install_missing() {
  local missing=()
  for p in "${VORNAK_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

vornak_jobs() { nproc 2>/dev/null || echo 2; }

# vornak_build DIR [cmake options...]
vornak_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${VORNAK_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
  cmake --build "$dir" -j "$(vornak_jobs)"
}
