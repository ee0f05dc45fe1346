#!/usr/bin/env bash
# A fuzzing session with clang and libFuzzer: scripts/fuzz.sh TARGET SECONDS [libFuzzer flags...]
# TARGET is map, script, manifest or image. Everything the targets reach is instrumented
# (-DQH_FUZZ=ON). The corpus grows in build-fuzz/corpus/TARGET, outside the source tree; the
# committed inputs in tests/fuzz/corpus/TARGET are only read. An input that crashes, leaks, hangs
# or runs out of memory is written to build-fuzz/findings/TARGET/; once fixed, copy it into
# tests/fuzz/corpus/TARGET as crash-NAME so ./test.sh replays it from then on.
# FUZZ_JOBS sets the build's job count (default 2); pass -jobs=N -workers=N to fuzz on N cores.
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh map|script|manifest|image SECONDS [libFuzzer flags...]" >&2
  exit 2
fi
target=$1 seconds=$2
shift 2
cd "$(dirname "$0")/.."
case "$target" in
  map|script|manifest|image) ;;
  *) echo "fuzz: unknown target \"$target\" (map, script, manifest, image)" >&2; exit 2 ;;
esac
QH_EXTRA_PACKAGES="clang libclang-rt-14-dev" CC=clang CXX=clang++ \
  scripts/setup.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQH_FUZZ=ON -DQH_BENCH=OFF
cmake --build build-fuzz -j "${FUZZ_JOBS:-2}" --target "fuzz_$target"
corpus=build-fuzz/corpus/$target findings=build-fuzz/findings/$target
mkdir -p "$corpus" "$findings"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Leaks are checked at the end of every input; 2 GB and 10 s are far beyond what one input needs.
exec "build-fuzz/tests/fuzz_$target" -max_total_time="$seconds" -dict="tests/fuzz/$target.dict" \
  -timeout=10 -rss_limit_mb=2048 -detect_leaks=1 -print_final_stats=1 \
  -artifact_prefix="$findings/" "$@" "$corpus" "tests/fuzz/corpus/$target"
