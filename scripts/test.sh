#!/usr/bin/env bash
# Installs what is missing, builds Strakel with its tests and runs every test: the normal
# build (each test binary also in shuffled order with fixed seeds), the engine and batch tool
# without Qt, the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and
# each fuzz target for a minute. Any failure, or a pass that ran no test, fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

echo "== normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRAKEL_TESTS=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j "$jobs"

echo "== shuffled order"
# Each binary again in three fixed random orders, run where ctest runs it.
for bin in build/test_*; do
  [ -f "$bin" ] && [ -x "$bin" ] || continue
  name=$(basename "$bin")
  for seed in 1 42 999; do
    if ! (cd build && "./$name" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 \
      >"$name.shuffle.log" 2>&1); then
      echo "$name fails in shuffled order (seed $seed):"
      tail -40 "build/$name.shuffle.log"
      exit 1
    fi
  done
  echo "$name: passes in shuffled order (seeds 1, 42, 999)"
done

echo "== without Qt"
cmake -S . -B build-noqt -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTRAKEL_QT=OFF -DSTRAKEL_TESTS=ON \
  -DSTRAKEL_BENCH=OFF >/dev/null
cmake --build build-noqt -j "$jobs"
ctest --test-dir build-noqt --output-on-failure --no-tests=error -j "$jobs"
# Only a check: keep the number of build trees small.
rm -rf build-noqt

echo "== sanitizers"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTRAKEL_SANITIZE=ON \
  -DSTRAKEL_TESTS=ON -DSTRAKEL_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure --no-tests=error -j "$jobs"

echo "== fuzzing"
bash scripts/fuzz.sh
