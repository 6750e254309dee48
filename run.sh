#!/usr/bin/env bash
# Installs what is missing, builds Vornak into build/ and starts the editor with the given files.
cd "$(dirname "$0")"
source tools/setup.sh
vornak_install_missing
vornak_build build
if [ -x build/src/vornak ]; then
  exec build/src/vornak "$@"
fi
exec build/src/vornak-cli "$@"
