#!/bin/sh
# Builds the libFuzzer targets with clang into $OUT (default build-data/fuzz) and, with
# "run SECONDS", runs each for that long on its corpus under $OUT/corpus.
set -eu
cd "$(dirname "$0")/.."
CXX=${CXX:-clang++}
OUT=${OUT:-build-data/fuzz}
mkdir -p "$OUT"
SANITIZE="address,undefined"
FLAGS="-std=c++20 -g -O1 -fsanitize=fuzzer,$SANITIZE -fno-sanitize-recover=undefined -Wall -Wextra -Isrc"

# The CSV target logs through the engine: an engine library built with the same sanitizers.
ENGINE_BUILD="$OUT/engine"
cmake -S . -B "$ENGINE_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,$SANITIZE" \
  -DMR_BUILD_TESTS=OFF -DMR_BUILD_BENCH=OFF >/dev/null
ninja -C "$ENGINE_BUILD" -j"${JOBS:-4}" engine >/dev/null
ENGINE_LIBS="$ENGINE_BUILD/libengine.a $(pkg-config --libs libmpg123 vorbisfile) -lcurl -lpng -lpthread"
if pkg-config --exists sdl2; then ENGINE_LIBS="$ENGINE_LIBS $(pkg-config --libs sdl2)"; fi

$CXX $FLAGS -o "$OUT/csv_fuzz" fuzz/csv_fuzz.cpp \
  src/framework/data/csv_cell_decode.cpp src/framework/data/csv_header.cpp src/framework/data/csv_line_split.cpp \
  src/framework/data/csv_table.cpp src/framework/data/csv_value_text.cpp src/framework/data/invariant_number.cpp \
  $ENGINE_LIBS
$CXX $FLAGS -o "$OUT/localization_fuzz" fuzz/localization_fuzz.cpp src/framework/data/localization_format.cpp
$CXX $FLAGS -o "$OUT/save_fuzz" fuzz/save_fuzz.cpp \
  src/framework/data/save_base.cpp src/framework/data/save_song_state.cpp src/framework/data/save_json_values.cpp \
  src/framework/data/song_state_json.cpp src/framework/data/save_record_reader.cpp

if [ "${1:-}" = run ]; then
  SECONDS_EACH=${2:-60}
  for target in csv_fuzz localization_fuzz save_fuzz; do
    mkdir -p "$OUT/corpus/$target"
    "$OUT/$target" -max_total_time="$SECONDS_EACH" -max_len=4096 -timeout=10 \
      -artifact_prefix="$OUT/" "$OUT/corpus/$target" fuzz/seeds/"$target"
  done
fi
