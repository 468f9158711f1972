#!/usr/bin/env bash
# Builds everything and passes every check: the whole test suite, the game's main job, the
# determinism check (this build and a clang build), the suite under ASan and UBSan and the
# threaded parts' tests under TSan.
# MR_QUICK=1 skips the clang build, the determinism check and the sanitizers (a quick local run).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A signal ends the script through its exit, so the folder goes then too.
trap 'exit 130' INT TERM HUP

# The game's main job, headless: the cold start, the first level played by auto-play to its
# result screen and back to the lobby, with the next level saved.
"$BUILD_DIR/game" --data-dir "$work/data" --transcript "$work/transcript" --auto-play --seconds 900 \
  >"$work/game.log" 2>&1 ||
  { echo "game: the main job failed:" >&2; cat "$work/game.log" >&2; exit 1; }
awk '/ui: show UI_GameFinish/ { result = 1 } result && /ui: show UI_GameLobby/ { back = 1 }
     END { exit back ? 0 : 1 }' "$work/transcript" ||
  { echo "game: the main job did not reach the result screen and the lobby again:" >&2; cat "$work/transcript" >&2; exit 1; }
grep -Eq '"LastLevel" *: *2[,}[:space:]]' "$work/data/Save_GameInfo.save" ||
  { echo "game: the main job did not save LastLevel 2:" >&2; cat "$work/data/Save_GameInfo.save" >&2; exit 1; }
echo "game: the main job reached the result screen and the lobby again, LastLevel 2 saved"
run_tests "$BUILD_DIR"
[ "${MR_QUICK:-0}" = 1 ] && exit 0

# The same main job gives the same transcript and saves in every run and in a clang build.
CC=clang CXX=clang++ BUILD_DIR=build-clang bash scripts/build.sh --target game
bash scripts/check_determinism.sh "$BUILD_DIR" build-clang -- --auto-play --seconds 900
bash scripts/sanitize.sh --tsan
