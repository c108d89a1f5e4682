#!/usr/bin/env bash
# Installs what is missing, builds the two programs and starts the window program.
# Shares build/ with scripts/test.sh: either may run first. The tests and benchmarks are left
# to test.sh, so this needs neither GoogleTest nor Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target strakel strakel-cli
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "start.sh: built build/strakel and build/strakel-cli, but there is no display to open" \
    "the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  exit 1
fi
exec build/strakel "$@"
