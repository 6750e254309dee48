#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds Vornak into build/ and starts the editor with the given files.
# File names are the caller's: relative ones are taken from the folder run.sh is started in.
root=$(cd "$(dirname "$0")" && pwd)
source "$root/tools/setup.sh"
(cd "$root" && vornak_install_missing && vornak_build build)
if [ -x "$root/build/src/vornak" ]; then
  exec "$root/build/src/vornak" "$@"
fi
exec "$root/build/src/vornak-cli" "$@"
