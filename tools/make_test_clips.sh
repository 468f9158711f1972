#!/usr/bin/env bash
# Makes the audio clips the engine tests decode. Run once by hand (needs sox and lame); the
# outputs are committed, since CI has neither tool. Prints each clip's sample count, the value
# the decoding tests expect.
set -euo pipefail
cd "$(dirname "$0")/.."
out=tests/data/audio
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Mono, 44100 Hz, 1 s, 440 Hz sine at -1 dBFS (headroom so the lossy encoders do not clip).
sox -n -r 44100 -c 1 -b 16 "$out/tone440_1s.wav" synth 1 sine 440 gain -1
sox "$out/tone440_1s.wav" -C 3 "$out/tone440_1s.ogg"

# Stereo, 48000 Hz, 0.5 s: 440 Hz on the left, 880 Hz on the right, so channel order is checked.
sox -n -r 48000 -c 2 -b 16 "$tmp/stereo.wav" synth 0.5 sine 440 sine 880 gain -1
sox "$tmp/stereo.wav" -C 3 "$out/stereo440_880_48k.ogg"

# This sox has no MP3 handler, so lame encodes the MP3s (at the source rate: lame would
# otherwise pick a lower one for low bit rates). Its LAME tag records the encoder delay
# and padding, so a gapless decoder gives back exactly the source's samples.
lame --quiet -m m -b 64 --resample 44.1 "$out/tone440_1s.wav" "$out/tone440_1s.mp3"
lame --quiet -m j -b 128 --resample 48 "$tmp/stereo.wav" "$out/stereo440_880_48k.mp3"

echo "sample counts (soxi -s; for MP3 the source's, which sox cannot read):"
for f in tone440_1s.wav tone440_1s.ogg stereo440_880_48k.ogg; do
  echo "  $f: $(soxi -s "$out/$f") samples, $(soxi -c "$out/$f") channels, $(soxi -r "$out/$f") Hz"
done
echo "  tone440_1s.mp3: $(soxi -s "$out/tone440_1s.wav") samples (source)"
echo "  stereo440_880_48k.mp3: $(soxi -s "$tmp/stereo.wav") samples (source)"
