#!/usr/bin/env bash
# The game's main job must give the same transcript and the same save files, byte for byte, on
# every run with the same data folder, seed, wall clock and input script, and in every build.
#   scripts/check_determinism.sh BUILD_DIR [BUILD_DIR ...] [-- GAME_ARGS ...]
# Each build's game runs twice, each time from a fresh copy of the same starting data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
builds=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do builds+=("$1"); shift; done
[ "${1:-}" = "--" ] && shift
[ ${#builds[@]} -eq 0 ] && builds=(build)
game_args=(--seed 20261228 --wall-clock "2026-12-28 09:30:00" --utc-offset 60 "$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A signal ends the script through its exit, so the folder goes then too.
trap 'exit 130' INT TERM HUP
mkdir -p "$work/start"  # the starting data folder: a first start
reference=""
for build in "${builds[@]}"; do
  for run in 1 2; do
    out="$work/$(basename "$build")-$run"
    mkdir -p "$out"
    cp -r "$work/start" "$out/data"
    "$build/game" --data-dir "$out/data" --transcript "$out/transcript.txt" "${game_args[@]}" \
      >"$out/stdout.txt" 2>&1 || { echo "determinism: $build/game failed:" >&2; tail -20 "$out/stdout.txt" >&2; exit 1; }
    if [ -z "$reference" ]; then
      reference="$out"
      continue
    fi
    if ! cmp -s "$reference/transcript.txt" "$out/transcript.txt"; then
      echo "determinism: the transcript of $build (run $run) differs from $(basename "$reference"):" >&2
      diff "$reference/transcript.txt" "$out/transcript.txt" | head -20 >&2
      exit 1
    fi
    if ! diff -r "$reference/data" "$out/data" >/dev/null; then
      echo "determinism: the data folder of $build (run $run) differs from $(basename "$reference"):" >&2
      diff -r "$reference/data" "$out/data" | head -20 >&2
      exit 1
    fi
  done
done
lines=$(wc -l <"$reference/transcript.txt")
echo "determinism: ${#builds[@]} build(s) x 2 runs gave one transcript ($lines lines) and one data folder"
