#!/usr/bin/env bash
# Cross-builds the game for 64-bit Windows and writes dist/Quiverhold-<version>-windows-x64.zip.
# The libraries are built from Debian's own source packages by scripts/windows-deps.sh, which
# caches them outside the clone, so a second run (or a fresh clone) rebuilds only the game.
# Usage: scripts/windows.sh [--test]
#   --test  also runs, under Wine with SDL's dummy drivers, the asset checks, the engine and game
#           tests and every recorded winning run, whose reports must match the Linux runner's.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

run_tests=false
for arg in "$@"; do
  case $arg in
    --test) run_tests=true ;;
    *) echo "usage: scripts/windows.sh [--test]" >&2; exit 2 ;;
  esac
done

jobs=$(nproc 2>/dev/null || echo 2)
out=$root/build-windows
# Every time stamp the build writes (strip's PE header, the zip's entries) is the commit's.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 315532800)}
export SOURCE_DATE_EPOCH
toolchain=$root/cmake/mingw-w64-x86_64.cmake

scripts/setup.sh $([ "$run_tests" = true ] && echo --windows-test || echo --windows)
# The libraries, from the machine's cache when it has them; the prefix is the last line printed.
prefix=$(scripts/windows-deps.sh $([ "$run_tests" = true ] && echo --test) | tail -n 1)

# Every DLL the programs and tests load, in one folder: the libraries' and the compiler's runtime.
dlls=$out/dlls
rm -rf "$dlls"
mkdir -p "$dlls"
gcc_lib=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
cp "$prefix"/bin/*.dll "$gcc_lib/libstdc++-6.dll" "$gcc_lib/libgcc_s_seh-1.dll" \
  /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$dlls/"

# The game itself; its pkg-config looks only at the prefix. No fused multiply-adds, as on Linux
# (qh_warnings says so too): replays must agree to the bit.
game=$out/game
# Debian's wine64 package keeps its wine64 binary in wine's own folder.
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
echo "== windows: building the game"
PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH= PKG_CONFIG_SYSROOT_DIR= \
  cmake -S . -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG -ffp-contract=off" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG -ffp-contract=off" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" -DQH_TESTS=$([ "$run_tests" = true ] && echo ON || echo OFF) \
  -DQH_BENCH=OFF -DQH_WERROR=$([ "${CI:-}" = true ] && echo ON || echo OFF) >/dev/null
cmake --build "$game" -j "$jobs"

# The zip: both programs, every DLL they load, the data and a short read-me.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$game/CMakeCache.txt")
name=Quiverhold-$version-windows-x64
stage=$out/stage/$name
rm -rf "$out/stage"
mkdir -p "$stage" dist
cp "$game/apps/Quiverhold.exe" "$game/apps/quiverhold-sim.exe" "$stage/"
cp "$dlls"/*.dll "$stage/"
# strip writes a PE time stamp: the commit's (SOURCE_DATE_EPOCH, above), not the clock's.
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.exe "$stage"/*.dll
cp -r assets "$stage/assets"
rm -rf "$stage/assets/manifest"
cp -r assets/manifest "$stage/manifest"
sed "s/@VERSION@/$version/" packaging/windows/README.txt | sed 's/$/\r/' > "$stage/README.txt"
# The same zip from every build of one commit: the commit's time on every entry, fixed
# permissions, entries in one order and no Unix extra fields (owner, access times).
rm -f "dist/$name.zip"
(cd "$out/stage" && chmod -R u=rwX,go=rX "$name" && find "$name" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} + &&
  find "$name" | LC_ALL=C sort | TZ=UTC zip -qX9 -@ "$root/dist/$name.zip")
echo "windows: wrote dist/$name.zip"

[ "$run_tests" = true ] || exit 0
exec scripts/windows-test.sh "$game" "$stage" "$dlls"
