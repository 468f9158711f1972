#!/usr/bin/env bash
# Builds everything and runs the whole test suite through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
"$BUILD_DIR/game" --frames 120 --data-dir "$(mktemp -d)" > /dev/null
ctest --test-dir "$BUILD_DIR" -j "$(nproc)" --output-on-failure
