#!/usr/bin/env bash
# Configures (once) and builds incrementally into BUILD_DIR (default build/); arguments go to
# cmake --build (e.g. --target game). Quiet unless a step fails; see scripts/steps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh
bash scripts/deps.sh
BUILD_DIR=${BUILD_DIR:-build}
# CMAKE_ARGS is split into words on purpose: several -D settings in one variable.
# shellcheck disable=SC2086
configure "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_ARGS:-}
build "$BUILD_DIR" "$@"
