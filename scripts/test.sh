#!/usr/bin/env bash
# Installs what is missing, builds Strakel with its tests and runs every test: the normal
# build (each test binary also in shuffled order with fixed seeds), the engine and batch tool
# without Qt, the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and
# each fuzz target for a minute. Any failure, or a pass that ran no test, fails the script.
#
# The four build trees (build, build-noqt, build-asan, build-fuzz) are kept between runs, so a
# run with nothing changed rebuilds nothing; with ccache installed (deps.sh test installs it)
# a fresh clone takes what an earlier one compiled from its cache.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
started=$SECONDS
stage() {
  echo "== $1 (at $((SECONDS - started)) s)"
}

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths below the checkout count from it, so another clone shares the cached objects.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
fi
export FUZZ_CMAKE_ARGS="${launcher[*]}"

stage "normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRAKEL_TESTS=ON \
  -DSTRAKEL_BENCH=ON "${launcher[@]}" >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j "$jobs"

stage "kernel guard"
# Warns, never fails, when the factorisation's chosen kernel is not the fastest one here.
bash bench/kernel_guard.sh build || true

stage "shuffled order"
# Each binary again in three fixed random orders, run where ctest runs it; the runs go side by
# side, as every test program works in a folder of its own.
shuffled() {
  local name=$1 seed=$2
  if ! (cd build && "./$name" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 \
    >"$name.shuffle.$seed.log" 2>&1); then
    echo "$name fails in shuffled order (seed $seed):"
    tail -40 "build/$name.shuffle.$seed.log"
    return 1
  fi
}
export -f shuffled
binaries=()
for bin in build/test_*; do
  [ -f "$bin" ] && [ -x "$bin" ] && binaries+=("$(basename "$bin")")
done
[ ${#binaries[@]} -gt 0 ] || { echo "no test binaries in build/"; exit 1; }
for name in "${binaries[@]}"; do
  for seed in 1 42 999; do echo "$name $seed"; done
done | xargs -P "$jobs" -n 2 bash -c 'shuffled "$0" "$1"' || exit 1
echo "passes in shuffled order (seeds 1, 42, 999): ${binaries[*]}"

stage "without Qt"
# The same build type as the normal tree: the engine's objects are alike, so the compiler
# cache serves them.
cmake -S . -B build-noqt -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRAKEL_QT=OFF -DSTRAKEL_TESTS=ON \
  -DSTRAKEL_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-noqt -j "$jobs"
ctest --test-dir build-noqt --output-on-failure --no-tests=error -j "$jobs"

stage "sanitizers"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTRAKEL_SANITIZE=ON \
  -DSTRAKEL_TESTS=ON -DSTRAKEL_BENCH=OFF "${launcher[@]}" >/dev/null
# Only what the tests run: the test programs and, through them, the batch tool.
test_targets=()
for dir in tests/*/; do
  compgen -G "${dir}test_*.cpp" >/dev/null && test_targets+=("test_$(basename "$dir")")
done
cmake --build build-asan -j "$jobs" --target "${test_targets[@]}"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure --no-tests=error -j "$jobs"

stage "fuzzing"
bash scripts/fuzz.sh
stage "all passed"
