#!/usr/bin/env bash
# Installs the Debian 12 packages Strakel needs; only what is missing is installed.
#   deps.sh        what building and running the two programs needs
#   deps.sh test   that, plus what the tests, the sanitizer and fuzz runs and the benchmarks need
set -euo pipefail
# The window's menus and dialogs need one font; the packages leave fonts to recommendations,
# which are not installed here.
BUILD_PACKAGES=(
  build-essential cmake ninja-build g++
  qt6-base-dev qt6-svg-dev libgl-dev libglx-dev fonts-dejavu-core
)
# calculix-ccx is the yardstick the README's benchmark notes time a whole analysis against.
# poppler-utils turns the batch tool's PDF report into pictures and text for its tests.
# gmsh and python3-vtk9 serve the mesh import tests: they mesh with the real Gmsh and read the
# VTK files back with VTK's own reader.
TEST_PACKAGES=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  gmsh python3-vtk9 poppler-utils
  calculix-ccx
)
packages=("${BUILD_PACKAGES[@]}")
[ "${1:-}" = test ] && packages+=("${TEST_PACKAGES[@]}")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
