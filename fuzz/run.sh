#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, with ASan and UBSan) into build-fuzz and runs each for
# the given number of seconds (default 60) on its corpus (build-fuzz/corpus/NAME, seeded from
# fuzz/seeds/NAME_fuzz). Crashes are written to build-fuzz/NAME-crash-*.
#   fuzz/run.sh [SECONDS] [NAME ...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# libFuzzer's runtime comes with clang's compiler-rt package.
if ! dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "install ok installed"; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq libclang-rt-14-dev
fi
SECONDS_EACH=${1:-60}
shift || true
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=(csv localization save chart map_table input_script content_json
  level_table virada_table)
OUT=build-fuzz
# Undefined behaviour ends the run as a crash, as a memory error does.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
if [ ! -f "$OUT/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMR_FUZZ=ON \
    -DMR_BUILD_TESTS=OFF -DMR_BUILD_BENCH=OFF ${CMAKE_ARGS:-} >/dev/null
fi
cmake --build "$OUT" -j "${JOBS:-$(nproc)}" --target "${TARGETS[@]/%/_fuzz}"
for name in "${TARGETS[@]}"; do
  mkdir -p "$OUT/corpus/$name"
  echo "fuzz: $name for $SECONDS_EACH s"
  "$OUT/${name}_fuzz" -max_total_time="$SECONDS_EACH" -max_len=8192 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$OUT/$name-" "$OUT/corpus/$name" "fuzz/seeds/${name}_fuzz" 2>&1 |
    grep -v -E '^"|^###### ' | tail -n 12  # the dictionary it found would hide the cov: line
done
