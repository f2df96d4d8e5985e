#!/usr/bin/env bash
# Configures and builds into build/; the program folder is build/Labrik/.
# LABRIK_JOBS caps the parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${LABRIK_JOBS:-$(nproc)}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
