#!/usr/bin/env bash
# Prints the factorisation's rate with every vector kernel this machine has, beside one core's
# DGEMM, on the width-200 profile of bench_skyline, and warns (exit 0 all the same) when the
# kernel the factorisation chooses is clearly slower than the fastest one measured here.
#   bench/kernel_guard.sh [BUILD_DIR]   (default build; needs bench_skyline, built with the benches)
set -euo pipefail
build=${1:-build}
bench="$build/bench_skyline"
if [ ! -x "$bench" ]; then
  echo "kernel guard: $bench is missing (configure with -DSTRAKEL_BENCH=ON)" >&2
  exit 0
fi
json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$bench" --benchmark_filter='BM_Factorisation/width:200|BM_Dgemm' --benchmark_min_time=0.3 \
  --benchmark_format=json >"$json" 2>/dev/null || {
  echo "kernel guard: $bench failed" >&2
  exit 0
}
python3 - "$json" <<'PY'
import json, sys
names = {0: "chosen", 1: "plain", 2: "AVX2", 3: "AVX-512"}
rates, dgemm, core = {}, None, ""
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("error_occurred"):
        continue
    if b["name"].startswith("BM_Dgemm"):
        dgemm, core = b["FLOP/s"], b.get("label", "")
    else:
        rates[int(b["name"].split("kernel:")[1])] = b["FLOP/s"]
print("factorisation, width-200 profile (GFLOP/s):")
for k in sorted(rates):
    share = f"  {100 * rates[k] / dgemm:5.1f} % of DGEMM" if dgemm else ""
    print(f"  {names[k]:8s} {rates[k] / 1e9:7.2f}{share}")
if dgemm:
    print(f"  DGEMM    {dgemm / 1e9:7.2f}  (one core, OpenBLAS {core})")
others = {k: r for k, r in rates.items() if k != 0}
if 0 in rates and others:
    best = max(others, key=others.get)
    # Timings on a busy machine scatter by a few per cent; a tenth is a real difference.
    if rates[0] < 0.9 * others[best]:
        print(f"kernel guard: WARNING: the chosen kernel runs at {rates[0] / 1e9:.2f} GFLOP/s, "
              f"the {names[best]} kernel at {others[best] / 1e9:.2f}", file=sys.stderr)
    else:
        print("kernel guard: the chosen kernel is the fastest measured")
PY
