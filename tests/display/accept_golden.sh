#!/usr/bin/env bash
# Rewrites the golden primitive logs of the display tests from the current program's output.
# Usage: tests/display/accept_golden.sh [BUILD_DIR]   (default: build). Review the diff before
# committing: every changed line is a changed pixel, colour or primitive.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" --target test_display
STRAKEL_ACCEPT_GOLDEN=1 "$build/test_display" --gtest_filter='*Golden*'
git status --short tests/data/display
