#!/usr/bin/env bash
# Builds the game and runs it headless; arguments go to the game (default: --frames 600).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh --target game
exec "${BUILD_DIR:-build}/game" "$@"
