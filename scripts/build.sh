#!/usr/bin/env bash
# Configures and builds; the program folder is <build dir>/Labrik/.
# Usage: scripts/build.sh [build dir] [extra CMake arguments...]  (default build dir: build)
# LABRIK_JOBS caps the parallel jobs (default: all cores); LABRIK_BUILD_TARGET builds one target only.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
shift $(( $# > 0 ? 1 : 0 ))
jobs="${LABRIK_JOBS:-$(nproc)}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j "$jobs" ${LABRIK_BUILD_TARGET:+--target "$LABRIK_BUILD_TARGET"}
