#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs the whole suite; with
# --tsan also builds with ThreadSanitizer and runs the tests of the threaded parts (main-thread
# queues, network workers, web requests and downloads). Build folders: build-asan, build-tsan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
JOBS=${JOBS:-$(nproc)}
tsan=false
[ "${1:-}" = "--tsan" ] && tsan=true

configure() {  # folder, sanitizers
  if [ ! -f "$1/build.ninja" ]; then
    cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMR_BUILD_BENCH=OFF \
      -DMR_SANITIZE="$2" ${CMAKE_ARGS:-} >/dev/null
  fi
}

configure build-asan "address,undefined"
cmake --build build-asan -j "$JOBS"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan -j "$JOBS" --output-on-failure

if $tsan; then
  configure build-tsan thread
  cmake --build build-tsan -j "$JOBS" --target engine_tests framework_tests
  export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
  ctest --test-dir build-tsan -j "$JOBS" --output-on-failure \
    -R '(MainThread|Queue|Worker|Thread|Http|Download|WebRequest|Transfer|Network)'
fi
