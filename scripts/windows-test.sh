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

# shellcheck source=lib/replays.sh
. scripts/lib/replays.sh
echo "== windows: the Linux runner for comparison"
linux=$(replays_linux_runner "$root/build-windows/linux")
windows_sim() { (cd "$stage" && "$wine" quiverhold-sim.exe "$@"); }
replays_compare windows "$root/build-windows/reports" "$linux" windows_sim || status=1
"$(dirname "$wine")/wineserver" -k 2>/dev/null || true
exit $status
