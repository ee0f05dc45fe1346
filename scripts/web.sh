#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly, with Debian's emscripten) and writes
# dist/Quiverhold-<version>-web.zip: index.html at its root with the .js, .wasm and data beside it.
# The libraries are built from Debian's own source packages by scripts/web-deps.sh, which caches
# them outside the clone, so a second run (or another clone) rebuilds only the game.
# Usage: scripts/web.sh [--test]
#   --test  also replays every recorded winning run with the runner built for WebAssembly under
#           Node (reports must match the Linux runner's) and plays the page in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

run_tests=false
for arg in "$@"; do
  case $arg in
    --test) run_tests=true ;;
    *) echo "usage: scripts/web.sh [--test]" >&2; exit 2 ;;
  esac
done

jobs=$(nproc 2>/dev/null || echo 2)
out=$root/build-web

scripts/setup.sh --web
# Debian's emscripten runs its JavaScript tools on the system Node with Debian's own Node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# The libraries, from the machine's cache when it has them; the prefix is the last line printed.
prefix=$(scripts/web-deps.sh | tail -n 1)

# The game and the runner. No fused multiply-adds, as on Linux and Windows (qh_warnings says so
# too): replays must agree to the bit.
game=$out/game
echo "== web: building the game"
PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH= PKG_CONFIG_SYSROOT_DIR= \
  emcmake cmake -S . -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG -ffp-contract=off" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG -ffp-contract=off" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DZLIB_ROOT="$prefix" \
  -DQH_TESTS=OFF -DQH_BENCH=OFF -DQH_WERROR=$([ "${CI:-}" = true ] && echo ON || echo OFF) >/dev/null
cmake --build "$game" -j "$jobs"

# The zip: the page at its root, the program, its data and the icon the page names.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$game/CMakeCache.txt")
name=Quiverhold-$version-web
stage=$out/stage
rm -rf "$stage"
mkdir -p "$stage" dist
cp packaging/web/index.html "$stage/"
cp assets/icons/quiverhold-32.png "$stage/favicon.png"
cp "$game/apps/quiverhold.js" "$game/apps/quiverhold.wasm" "$game/apps/quiverhold.data" "$stage/"
rm -f "dist/$name.zip"
(cd "$stage" && zip -qr9 "$root/dist/$name.zip" .)
echo "web: wrote dist/$name.zip ($(stat -c %s "dist/$name.zip") bytes)"

[ "$run_tests" = true ] || exit 0
exec scripts/web-test.sh "$game" "$stage" "dist/$name.zip"
