#!/usr/bin/env bash
# Installs what the build needs, builds the game and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQH_TESTS=OFF -DQH_BENCH=OFF
cmake --build build --target quiverhold
exec build/apps/quiverhold "$@"
