#!/usr/bin/env bash
# The soak: the game under AddressSanitizer and UndefinedBehaviorSanitizer, driven by the monkey's
# seeded random keyboard, mouse and gamepad input for FRAMES frames, once per seed, judged every
# frame (--check: stuck, stray shots, out of the map, sound shares, the HUD against the stock).
# Usage: scripts/soak.sh FRAMES [SEED...]   (seeds 1 2 3 when none are given; 216000 is an hour)
# Prints each run's memory at every level start and its closing line; exits non-zero when a run
# breaks an invariant (its "monkey check:" line names it, the frame and the seed), ends in a
# sanitizer error or without its closing line.
set -uo pipefail
if [ $# -lt 1 ]; then
  echo "usage: scripts/soak.sh FRAMES [SEED...]" >&2
  exit 2
fi
frames=$1
shift
seeds=("$@")
[ ${#seeds[@]} -eq 0 ] && seeds=(1 2 3)
cd "$(dirname "$0")/.."
scripts/setup.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DQH_SANITIZE=ON -DQH_BENCH=OFF || exit 1
cmake --build build-asan -j "${SOAK_JOBS:-2}" --target quiverhold-sim || exit 1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build-asan/soak
status=0
for seed in "${seeds[@]}"; do
  log=build-asan/soak/monkey-$seed.txt
  echo "== seed $seed: $frames frames (full output in $log)"
  build-asan/apps/quiverhold-sim --monkey "$seed" --check --frames "$frames" --root . --report > "$log" 2>&1
  code=$?
  grep -E '^monkey: level start (10|100|[0-9]*000) |^monkey: [0-9]+ frames|^monkey check: ' "$log"
  if [ $code -ne 0 ] || ! grep -q "^monkey: $frames frames" "$log"; then
    echo "soak: seed $seed failed (exit $code):"
    grep -E 'ERROR: |runtime error|SUMMARY' "$log" | head -20
    status=1
  fi
done
exit $status
