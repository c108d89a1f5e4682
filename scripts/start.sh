#!/usr/bin/env bash
# Installs what is missing, builds Strakel and starts the window program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRAKEL_TESTS=OFF >/dev/null
cmake --build build
if [ -x build/strakel ]; then
  exec build/strakel "$@"
else
  exec build/strakel-cli --help
fi
