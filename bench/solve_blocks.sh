#!/usr/bin/env bash
# Times strakel-cli solve, read to write, on square blocks of 4-node quadrilaterals in plane
# strain (bottom held, a pressure on the top), phase by phase, with its peak memory; given the
# programs, runs CalculiX and a bare CHOLMOD program on the same block beside it and ends with
# a table of wall time and peak memory per tool.
#   bench/solve_blocks.sh [--ccx PATH] [--cholmod PATH] [N ...]   default N: 400 1000
# PATH may also come from the environment: CCX (CalculiX's ccx) and CHOLMOD_BLOCK (a program
# that takes N and factorises an N x N block with CHOLMOD's defaults). CalculiX runs only up to
# 500 x 500 nodes: its direct solver needs tens of GiB beyond that. Run it on a quiet machine
# from the source folder after building build/strakel-cli; the load is printed with each block.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${STRAKEL_CLI:-build/strakel-cli}
ccx=${CCX:-}
cholmod=${CHOLMOD_BLOCK:-}
sizes=()
while [ $# -gt 0 ]; do
  case "$1" in
    --ccx) ccx=$2; shift 2 ;;
    --cholmod) cholmod=$2; shift 2 ;;
    *) sizes+=("$1"); shift ;;
  esac
done
[ ${#sizes[@]} -gt 0 ] || sizes=(400 1000)
kCcxLargest=500
work=$(mktemp -d "${TMPDIR:-/tmp}/strakel-blocks.XXXXXX")
trap 'rm -rf "$work"' EXIT
table="$work/table"
: >"$table"

# Runs a command under /usr/bin/time and adds "tool N wall peak" to the table.
timed() {
  local tool=$1 n=$2
  shift 2
  /usr/bin/time -f "%e %M" -o "$work/time" "$@"
  read -r wall kib <"$work/time"
  printf "%-12s %5s x %-5s %9.2f %9.0f\n" "$tool" "$n" "$n" "$wall" "$((kib / 1024))" >>"$table"
}

for n in "${sizes[@]}"; do
  deck=()
  [ -n "$ccx" ] && [ "$n" -le $kCcxLargest ] && deck=("$work/big.inp")
  python3 bench/block_mesh.py "$n" "$n" "$work/block.msh" "${deck[@]}"
  echo "== $n x $n nodes ($(uptime | sed 's/.*load/load/'))"
  timed strakel-cli "$n" "$cli" solve "$work/block.msh" "$work/block.vtu" \
    --problem strain --material 1000,0.3 --thickness 1 --fix bottom=xy --pressure top=1 2>&1 |
    sed 's/^strakel-cli solve: //'
  if [ -n "$cholmod" ]; then
    echo "-- bare CHOLMOD ($(uptime | sed 's/.*load/load/'))"
    timed cholmod "$n" "$cholmod" "$n"
  fi
  if [ ${#deck[@]} -gt 0 ]; then
    echo "-- CalculiX ($(uptime | sed 's/.*load/load/'))"
    (cd "$work" && timed ccx "$n" "$ccx" -i big >"$work/ccx.log" 2>&1) ||
      { echo "ccx failed; its last lines:"; tail -5 "$work/ccx.log"; }
  elif [ -n "$ccx" ]; then
    echo "-- CalculiX not run above $kCcxLargest x $kCcxLargest nodes"
  fi
  rm -f "$work"/block.* "$work"/big.*
done
echo
printf "%-12s %13s %9s %9s\n" tool nodes "wall s" "peak MiB"
cat "$table"
