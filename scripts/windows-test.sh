#!/usr/bin/env bash
# The Windows checks, run by `scripts/windows.sh --test` after the build: under Wine with SDL's
# dummy drivers, every cross-built test program (asset checks, engine and game tests), then every
# recorded winning run through the unpacked quiverhold-sim.exe, whose report must match the Linux
# runner's byte for byte (line ends aside).
# Usage: scripts/windows-test.sh GAME_BUILD_DIR STAGED_ZIP_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
game=$1
stage=$2
jobs=$(nproc 2>/dev/null || echo 2)

export WINEPREFIX=$root/build-windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
wine=$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' "$game/CMakeCache.txt")
# The test programs find the libraries' DLLs here.
export WINEPATH="Z:${root//\//\\}\\build-windows\\deps\\prefix\\bin"
"$wine" wineboot --init >/dev/null 2>&1 || true

status=0
echo "== windows tests (Wine)"
# A second try only for a program whose Wine start-up stumbled; a real failure fails twice.
ctest --test-dir "$game" -L program -j "$jobs" --output-on-failure --timeout 900 --repeat until-pass:2 || status=1

# The Linux runner to compare with, built from the same tree: test.sh's normal build when there is
# one (CI has just made it), else a build of the runner alone.
linux=$root/build-test
echo "== windows: the Linux runner for comparison"
if [ ! -f "$linux/CMakeCache.txt" ]; then
  linux=$root/build-windows/linux
  scripts/setup.sh "$linux" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQH_TESTS=OFF -DQH_BENCH=OFF
fi
cmake --build "$linux" -j "$jobs" --target quiverhold-sim >/dev/null

# Every recorded winning run: level N from win_levelN.txt, played until a while after its last
# input (the win is followed by 3 seconds and the switch to the title).
runs=$(find tests/e2e -name 'win_level*.txt' | sort)
[ -n "$runs" ] || { echo "windows: no recorded winning runs found" >&2; exit 1; }
out=$root/build-windows/reports
mkdir -p "$out"
for run in $runs; do
  level=$(basename "$run" .txt | sed 's/^win_level//')
  last=$(grep -v '^[[:space:]]*#' "$run" | awk 'NF { f = $1 } END { print f + 0 }')
  frames=$((last + 400))
  args=(--level "$level" --seed 1 --frames "$frames" --input "$root/$run" --report)
  "$linux/apps/quiverhold-sim" "${args[@]}" > "$out/level$level.linux.txt"
  (cd "$stage" && "$wine" quiverhold-sim.exe "${args[@]}") | tr -d '\r' > "$out/level$level.windows.txt"
  report=$(tail -n 1 "$out/level$level.windows.txt")
  won=no
  if grep -q '"path":"assets/sounds/win.wav"' <<<"$report" && grep -q '"state":"MenuState"' <<<"$report"; then
    won=yes
  fi
  if cmp -s "$out/level$level.linux.txt" "$out/level$level.windows.txt" && [ $won = yes ]; then
    echo "windows: level $level won with $(basename "$run") ($frames frames), report identical to Linux"
  else
    echo "windows: level $level ($(basename "$run")): won=$won, reports in $out differ:" >&2
    cmp "$out/level$level.linux.txt" "$out/level$level.windows.txt" >&2 || true
    status=1
  fi
done
"$(dirname "$wine")/wineserver" -k 2>/dev/null || true
exit $status
