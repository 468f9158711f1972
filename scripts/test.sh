#!/usr/bin/env bash
# Builds everything and runs the whole test suite through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
# The game's main job, headless: the cold start must make the first level's song present.
transcript=$(mktemp)
"$BUILD_DIR/game" --data-dir "$(mktemp -d)" --transcript "$transcript"
grep -q "boot: song .* present" "$transcript" ||
  { echo "game: the cold start did not get its song:" >&2; cat "$transcript" >&2; exit 1; }
ctest --test-dir "$BUILD_DIR" -j "${JOBS:-$(nproc)}" --output-on-failure
