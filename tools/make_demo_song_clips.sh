#!/usr/bin/env bash
# Makes the packaged clips of the demo songs: short synthesised loops, small enough to commit.
# Run once by hand (needs sox and lame); the outputs are committed, since CI has neither tool.
set -euo pipefail
cd "$(dirname "$0")/.."
out=assets/Resources/Audio
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# name, then the notes of one bar (eight quavers at 120 bpm), played eight times: 16 s.
make_clip() {
  local name=$1
  shift
  local parts=()
  local i=0
  for note in "$@"; do
    sox -n -r 22050 -c 1 -b 16 "$tmp/n$i.wav" synth 0.25 pluck "$note" gain -6
    parts+=("$tmp/n$i.wav")
    i=$((i + 1))
  done
  sox "${parts[@]}" "$tmp/bar.wav"
  sox "$tmp/bar.wav" "$tmp/$name.wav" repeat 7
  lame --quiet -m m -b 32 "$tmp/$name.wav" "$out/$name.mp3"
  soxi -D "$tmp/$name.wav"
}

make_clip NeonDrive A3 C4 E4 A4 G4 E4 C4 E4
make_clip SkyRunner D4 F4 A4 D5 C5 A4 F4 A4
