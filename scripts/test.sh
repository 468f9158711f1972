#!/usr/bin/env bash
# Builds everything and runs the whole test suite through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
# The game's main job, headless: its transcript must reach the end of the start-up.
transcript=$(mktemp)
"$BUILD_DIR/game" --data-dir "$(mktemp -d)" --transcript "$transcript"
grep -q "boot: start-up walk-through done" "$transcript" ||
  { echo "game: the start-up did not finish:" >&2; cat "$transcript" >&2; exit 1; }
ctest --test-dir "$BUILD_DIR" -j "${JOBS:-$(nproc)}" --output-on-failure
