#!/usr/bin/env bash
# Cross-builds the game for 64-bit Windows and writes dist/Quiverhold-<version>-windows-x64.zip.
# The libraries are built from Debian's own source packages with the toolchain file in cmake/ and
# cached under build-windows/deps/, so a second run rebuilds only the game.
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
deps=$out/deps
prefix=$deps/prefix
toolchain=$root/cmake/mingw-w64-x86_64.cmake
mkdir -p "$deps/src"

scripts/setup.sh --windows

debsrc_who=windows
# shellcheck source=lib/debsrc.sh
. scripts/lib/debsrc.sh
debsrc_enable
fetch() { debsrc_fetch "$deps/src" "$1"; }

# Builds one library with CMake into the shared prefix, unless already done.
build_dep() {  # name source-subfolder cmake-args...
  local name=$1 sub=$2; shift 2
  local stamp=$deps/$name.done
  [ -f "$stamp" ] && return 0
  local src
  src=$(fetch "$name")
  echo "== windows: building $name"
  cmake -S "$src/$sub" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -Wno-dev "$@" >/dev/null
  cmake --build "$deps/build/$name" -j "$jobs" >/dev/null
  cmake --install "$deps/build/$name" >/dev/null
  touch "$stamp"
}

# zlib's own CMake build wants a Windows resource file the Debian tarball leaves out, and the game
# links zlib statically anyway: compile its sources straight into libz.a.
build_zlib() {
  [ -f "$deps/zlib.done" ] && return 0
  local src obj=$deps/build/zlib
  src=$(fetch zlib)
  echo "== windows: building zlib"
  mkdir -p "$obj" "$prefix/lib" "$prefix/include"
  local f
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
      inftrees trees uncompr zutil; do
    x86_64-w64-mingw32-gcc-posix -O2 -I"$src" -c "$src/$f.c" -o "$obj/$f.o"
  done
  rm -f "$prefix/lib/libz.a"
  x86_64-w64-mingw32-gcc-ar-posix rcs "$prefix/lib/libz.a" "$obj"/*.o
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
  touch "$deps/zlib.done"
}
build_zlib
build_dep libzstd build/cmake -DZSTD_BUILD_PROGRAMS=OFF -DZSTD_BUILD_TESTS=OFF \
  -DZSTD_BUILD_STATIC=OFF -DZSTD_BUILD_SHARED=ON -DZSTD_MULTITHREAD_SUPPORT=OFF
build_dep tinyxml2 . -DBUILD_SHARED_LIBS=ON -Dtinyxml2_BUILD_TESTING=OFF
build_dep nlohmann-json3 . -DJSON_BuildTests=OFF -DJSON_Install=ON
build_dep libsdl2 . -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
# The game brings its own main() and decides per program whether it is a GUI one: drop SDL's
# main wrapper and its -mwindows from what pkg-config hands out.
sed -i -e 's/ -Dmain=SDL_main//' -e 's/ -mwindows//' -e 's/ -lSDL2main//' "$prefix/lib/pkgconfig/sdl2.pc"
build_dep libsdl2-image . -DBUILD_SHARED_LIBS=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_PNG=ON
build_dep libsdl2-mixer . -DBUILD_SHARED_LIBS=ON -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON
if [ "$run_tests" = true ]; then
  # GoogleTest from Debian's own sources, for the test programs.
  build_dep_gtest() {
    [ -f "$deps/googletest.done" ] && return 0
    echo "== windows: building googletest"
    cmake -S /usr/src/googletest -B "$deps/build/googletest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=ON \
      -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=OFF -Wno-dev >/dev/null
    cmake --build "$deps/build/googletest" -j "$jobs" >/dev/null
    cmake --install "$deps/build/googletest" >/dev/null
    touch "$deps/googletest.done"
  }
  build_dep_gtest
fi

# The compiler's own runtime DLLs join the libraries', so programs and tests find them all in one folder.
gcc_lib=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
cp "$gcc_lib/libstdc++-6.dll" "$gcc_lib/libgcc_s_seh-1.dll" /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$prefix/bin/"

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
cp "$prefix"/bin/*.dll "$stage/"
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.exe "$stage"/*.dll
cp -r assets "$stage/assets"
rm -rf "$stage/assets/manifest"
cp -r assets/manifest "$stage/manifest"
sed "s/@VERSION@/$version/" packaging/windows/README.txt | sed 's/$/\r/' > "$stage/README.txt"
rm -f "dist/$name.zip"
(cd "$out/stage" && zip -qr9 "$root/dist/$name.zip" "$name")
echo "windows: wrote dist/$name.zip"

[ "$run_tests" = true ] || exit 0
exec scripts/windows-test.sh "$game" "$stage"
