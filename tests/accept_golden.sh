#!/usr/bin/env bash
# Rewrites every golden file (the analysis listings, the display's primitive logs, the scene
# log, the batch tool's and the window's reference pictures) from the current program's output:
# the tests that hold them run with STRAKEL_ACCEPT_GOLDEN=1, the one switch for all of them.
# Usage: tests/accept_golden.sh [BUILD_DIR]   (default: build, configured with STRAKEL_TESTS=ON).
# Review the diff before committing: every changed line is a changed listing, pixel, colour or
# primitive.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
# Program and filter of each test that compares with golden files.
goldens=(
  "test_analysis:*Golden*"
  "test_display:*Golden*"
  "test_graphics:Scene.*"
  "test_cli:RenderTest.PicturesMatchTheReferencesPixelForPixel"
  "test_qt:WindowPictures.*"
)
targets=()
for g in "${goldens[@]}"; do targets+=("${g%%:*}"); done
cmake --build "$build" --target "${targets[@]}"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for g in "${goldens[@]}"; do
  STRAKEL_ACCEPT_GOLDEN=1 "$build/${g%%:*}" --gtest_filter="${g#*:}" --gtest_brief=1
done
git status --short tests/data
