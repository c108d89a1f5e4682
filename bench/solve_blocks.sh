#!/usr/bin/env bash
# Times strakel-cli solve, read to write, on square blocks of 4-node quadrilaterals in plane
# strain (bottom held, a pressure on the top), phase by phase, with its peak memory.
#   bench/solve_blocks.sh [N ...]      default: 400 1000 (N x N nodes)
# Run it on a quiet machine from the source folder after building build/strakel-cli.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${STRAKEL_CLI:-build/strakel-cli}
work=$(mktemp -d "${TMPDIR:-/tmp}/strakel-blocks.XXXXXX")
trap 'rm -rf "$work"' EXIT
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(400 1000)
for n in "${sizes[@]}"; do
  python3 bench/block_mesh.py "$n" "$n" "$work/block.msh"
  echo "== $n x $n nodes ($(uptime | sed 's/.*load/load/'))"
  /usr/bin/time -f "wall %e s, peak %M KiB" "$cli" solve "$work/block.msh" "$work/block.vtu" \
    --problem strain --material 1000,0.3 --thickness 1 --fix bottom=xy --pressure top=1 2>&1 |
    sed 's/^strakel-cli solve: //'
  rm -f "$work/block.msh" "$work/block.vtu"
done
