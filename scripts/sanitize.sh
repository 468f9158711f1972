#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs the whole suite; with
# --tsan also builds with ThreadSanitizer and runs the tests of the threaded parts (main-thread
# queues, network workers, web requests, downloads, decoding threads, the rasterizer's helper
# threads, the log); --tsan-only runs only the latter. Build folders: build-asan, build-tsan.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh
bash scripts/deps.sh
asan=true tsan=false
case "${1:-}" in
  --tsan) tsan=true ;;
  --tsan-only) asan=false tsan=true ;;
  "") ;;
  *) echo "usage: scripts/sanitize.sh [--tsan | --tsan-only]" >&2; exit 2 ;;
esac

configure_sanitized() {  # folder, sanitizers
  # -O1 and line tables only: readable reports, and links that stay small.
  # shellcheck disable=SC2086
  configure "$1" -DCMAKE_BUILD_TYPE=Sanitize -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g1" \
    -DCMAKE_C_FLAGS_SANITIZE="-O1 -g1" -DMR_BUILD_BENCH=OFF -DMR_SANITIZE="$2" ${CMAKE_ARGS:-}
}

if $asan; then
  configure_sanitized build-asan "address,undefined"
  build build-asan
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
  run_tests build-asan
fi

if $tsan; then
  # Only the test binaries that hold threaded tests; the game's songs are not converted here,
  # so tests that need them stay out.
  configure_sanitized build-tsan thread
  build build-tsan --target engine_tests framework_tests progression_tests services_tests
  export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
  threaded=(
    MainThreadQueuesTest GameToolsTest WorkerThreadsTest                          # queues, workers
    DownloadTest DiskFullTest ConnectionLimitTest RequestsTest ProbeTest          # network helpers
    WebRequestTest AudioAsyncTest HResourceManagerAsyncTest                       # engine threads
    SongAudioTest SongPreviewTest                                                 # song downloads
    TriangleRasterizerTest WindowDriverTest                                       # raster helpers
    LogCaptureTest RandomTest SdkStartUpTest                                      # other threads
  )
  run_tests build-tsan -R "^($(IFS='|'; echo "${threaded[*]}"))\."
fi
