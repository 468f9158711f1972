#!/usr/bin/env bash
# Builds everything and passes every check: the whole test suite, the game's main job, the
# determinism check (this build and a clang build) and the suite under ASan and UBSan.
# MR_QUICK=1 skips the clang build, the determinism check and the sanitizers (a quick local run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
# The game's main job, headless: the cold start, the first level played by auto-play to its
# result screen and back to the lobby, with the next level saved.
transcript=$(mktemp)
data=$(mktemp -d)
"$BUILD_DIR/game" --data-dir "$data" --transcript "$transcript" --auto-play --seconds 900
awk '/ui: show UI_GameFinish/ { result = 1 } result && /ui: show UI_GameLobby/ { back = 1 }
     END { exit back ? 0 : 1 }' "$transcript" ||
  { echo "game: the main job did not reach the result screen and the lobby again:" >&2; cat "$transcript" >&2; exit 1; }
grep -Eq '"LastLevel" *: *2[,}[:space:]]' "$data/Save_GameInfo.save" ||
  { echo "game: the main job did not save LastLevel 2:" >&2; cat "$data/Save_GameInfo.save" >&2; exit 1; }
ctest --test-dir "$BUILD_DIR" -j "${JOBS:-$(nproc)}" --output-on-failure
[ "${MR_QUICK:-0}" = 1 ] && exit 0

# The same main job gives the same transcript and saves in every run and in a clang build.
CC=clang CXX=clang++ BUILD_DIR=build-clang bash scripts/build.sh --target game
bash scripts/check_determinism.sh "$BUILD_DIR" build-clang -- --auto-play --seconds 900
bash scripts/sanitize.sh
