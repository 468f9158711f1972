#!/usr/bin/env bash
# Builds the game and runs it headless; arguments go to the game (default: 900 frames of 1/60 s).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh --target game
exec "${BUILD_DIR:-build}/game" "$@"
