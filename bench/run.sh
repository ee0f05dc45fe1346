#!/usr/bin/env bash
# Builds Release and prints one table of every figure the game is measured by (see table.py).
# Usage: bench/run.sh [RUNS]   (environment: BUILD_DIR, default build-bench; JOBS, default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-bench}
scripts/setup.sh "$build" -DCMAKE_BUILD_TYPE=Release -DQH_TESTS=OFF -DQH_BENCH=ON
cmake --build "$build" -j "${JOBS:-3}" >/dev/null
exec python3 bench/table.py "$build" "${1:-5}"
