#!/usr/bin/env bash
# Rewrites the golden listings of the analysis tests from the current program's output.
# Usage: tests/accept_golden.sh [BUILD_DIR]   (default: build). Review the diff before committing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target test_analysis
STRAKEL_ACCEPT_GOLDEN=1 "$build/test_analysis" --gtest_filter='*Golden*'
git status --short tests/data/analysis
