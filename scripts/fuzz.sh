#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each for a bounded time from its
# seed corpus (default 60 s each; FUZZ_SECONDS changes it), as many side by side as the machine
# has cores (FUZZ_JOBS changes it). Fails when any target finds a crash, a hang, a sanitizer
# report or a runaway allocation; the input is left in the run folder.
# The mutation seed is fixed (FUZZ_SEED changes it) so that a CI run repeats the last one.
# FUZZ_CMAKE_ARGS adds options to the configuration (test.sh passes its compiler cache).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
targets=(fuzz_scanner fuzz_format fuzz_read_file fuzz_calculate fuzz_gmsh_import)

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSTRAKEL_FUZZ=ON -DSTRAKEL_QT=OFF -DSTRAKEL_TESTS=OFF -DSTRAKEL_BENCH=OFF ${FUZZ_CMAKE_ARGS:-} \
  >/dev/null
cmake --build "$build" --target "${targets[@]}" -j "$(nproc)"

# The targets write model files, logs and listings into the working folder.
run=${FUZZ_RUN_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/strakel-fuzz.XXXXXX")}
mkdir -p "$run"
# One target's run; its output goes to RUN/TARGET.log.
fuzz_one() {
  local t=$1 dict=$root/fuzz/fei.dict
  [ "$t" = fuzz_format ] && dict=$root/fuzz/layout.dict
  [ "$t" = fuzz_gmsh_import ] && dict=$root/fuzz/msh.dict
  # New inputs go to a scratch copy; the committed seeds stay as they are.
  local work=$run/corpus/$t
  mkdir -p "$work" "$run/$t"
  cd "$run/$t" &&
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 \
      "$build/fuzz/$t" "$work" "$root/fuzz/corpus/$t" -dict="$dict" \
      -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=8192 \
      -print_final_stats=1 -artifact_prefix="$run/$t/" >"$run/$t.log" 2>&1
}
parallel=${FUZZ_JOBS:-$(nproc)}
declare -A pids
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  echo "== $t (${seconds}s)"
  fuzz_one "$t" &
  pids[$t]=$!
done
status=0
for t in "${targets[@]}"; do
  if ! wait "${pids[$t]}"; then
    echo "$t FAILED: see $run/$t.log and the crash-*, timeout-*, oom-* or leak-* files in $run/$t"
    grep -E "ERROR|runtime error|invariant broken|SUMMARY" "$run/$t.log" | head -5 || true
    status=1
  fi
  echo "-- $t"
  grep -E "^stat::(number_of_executed_units|peak_rss_mb)|cov:" "$run/$t.log" | tail -3 || true
done
[ $status -eq 0 ] && echo "fuzz: all targets clean (run folder $run)"
exit $status
