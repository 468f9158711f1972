#!/usr/bin/env bash
# Builds the game and runs it headless; arguments go to the game (default: the cold start, the
# first level played by auto-play to its result and back to the lobby, at most 900 s of game time).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh --target game
[ $# -eq 0 ] && set -- --auto-play --seconds 900
exec "${BUILD_DIR:-build}/game" "$@"
