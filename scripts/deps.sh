#!/usr/bin/env bash
# Installs the Debian 12 packages Strakel needs; only what is missing is installed.
#   deps.sh        what building and running the two programs needs
#   deps.sh test   that, plus what the tests, the sanitizer and fuzz runs need
#   deps.sh bench  that, plus what the README's benchmark notes need
# As root it runs apt-get itself, otherwise through sudo; with neither it names the command to
# run and fails.
set -euo pipefail
# The window's menus and dialogs need one font; the packages leave fonts to recommendations,
# which are not installed here. SuiteSparse, METIS and OpenBLAS are for the sparse solver of
# large models; toml++ reads study files.
BUILD_PACKAGES=(
  build-essential cmake ninja-build g++
  qt6-base-dev qt6-svg-dev libgl-dev libglx-dev fonts-dejavu-core
  libsuitesparse-dev libmetis-dev libopenblas-dev libtomlplusplus-dev
)
# poppler-utils turns the batch tool's PDF report into pictures and text for its tests.
# gmsh and python3-vtk9 serve the mesh import tests: they mesh with the real Gmsh and read the
# VTK files back with VTK's own reader. The test script builds the benchmarks too, so that they
# keep compiling, and keeps its compiled objects in ccache's cache between runs.
TEST_PACKAGES=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  gmsh python3-vtk9 poppler-utils
  ccache
)
# calculix-ccx is the yardstick the README's benchmark notes time a whole analysis against.
BENCH_PACKAGES=(
  libbenchmark-dev calculix-ccx
)
packages=("${BUILD_PACKAGES[@]}")
case "${1:-}" in
"") ;;
test) packages+=("${TEST_PACKAGES[@]}") ;;
bench) packages+=("${BENCH_PACKAGES[@]}") ;;
*)
  echo "usage: deps.sh [test|bench]" >&2
  exit 2
  ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

install=(apt-get install -y -qq --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  as_root=(env DEBIAN_FRONTEND=noninteractive)
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo env DEBIAN_FRONTEND=noninteractive)
else
  echo "deps.sh: these packages are missing: ${missing[*]}" >&2
  echo "deps.sh: installing them needs root, and sudo is not installed; as root, run" >&2
  echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
  echo "then run this script again." >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" "${install[@]}"
