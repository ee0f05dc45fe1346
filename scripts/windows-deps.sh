#!/usr/bin/env bash
# Builds the game's libraries for 64-bit Windows from Debian's own source packages, once per machine:
# they are cached outside the clone (~/.cache/quiverhold/windows-deps/KEY), under a key made of the
# source package versions, the compiler, the flags and this recipe, so a fresh clone or a second
# CI run rebuilds only the game. Prints the prefix folder (bin/, lib/, include/) as its last line.
# Usage: scripts/windows-deps.sh [--test]   (--test adds GoogleTest for the test programs)
# QH_CACHE_DIR picks another cache root (scripts/repro.sh gives each of its builds its own).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
with_gtest=false
[ "${1:-}" = "--test" ] && with_gtest=true
jobs=$(nproc 2>/dev/null || echo 2)
toolchain=$root/cmake/mingw-w64-x86_64.cmake
packages=(zlib libzstd tinyxml2 nlohmann-json3 libsdl2 libsdl2-image libsdl2-mixer)

debsrc_who=windows
# shellcheck source=lib/debsrc.sh
. scripts/lib/debsrc.sh
debsrc_enable >&2

# No fused multiply-adds, as in the game. Build paths stay out of the libraries (assert messages,
# debug sections), so two machines or two cache folders give the same DLLs; DEPS stands for the
# keyed folder below. (The toolchain file keeps link times out of them.)
cflags_template="-O2 -ffp-contract=off -ffile-prefix-map=DEPS=/usr/src/quiverhold-deps"

versions=$(for p in "${packages[@]}"; do echo "$p $(debsrc_versions "$p" | tr '\n' ' ')"; done)
compiler=$(dpkg-query -W -f='${Version}' gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev 2>/dev/null || true)
key=$( { echo "$versions"; echo "$compiler"; echo "$cflags_template"; cat "$0" "$toolchain" scripts/lib/debsrc.sh; } | sha256sum | cut -c1-16)
cache_root=${QH_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quiverhold}/windows-deps
deps=$cache_root/$key
prefix=$deps/prefix
mkdir -p "$deps/src"
cflags=${cflags_template//DEPS/$deps}

# Two runs on one machine share the folder: one builds, the other waits and then finds it done.
exec 9>"$deps/lock"
flock 9

fetch() { debsrc_fetch "$deps/src" "$1"; }

# Builds one library with CMake into the prefix, unless already done.
build_cmake() {  # name source-folder cmake-args...
  local name=$1 src=$2; shift 2
  local stamp=$deps/$name.done
  [ -f "$stamp" ] && return 0
  echo "== windows: building $name" >&2
  rm -rf "$deps/build/$name"
  cmake -S "$src" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_FLAGS_RELEASE="$cflags -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELEASE="$cflags -DNDEBUG" -Wno-dev --no-warn-unused-cli "$@" >/dev/null
  cmake --build "$deps/build/$name" -j "$jobs" >/dev/null
  cmake --install "$deps/build/$name" >/dev/null
  touch "$stamp"
}
build_dep() {  # package source-subfolder cmake-args...
  local name=$1 sub=$2; shift 2
  [ -f "$deps/$name.done" ] && return 0
  local src
  src=$(fetch "$name")
  build_cmake "$name" "$src/$sub" "$@"
}

# zlib's own CMake build wants a Windows resource file the Debian tarball leaves out, and the game
# links zlib statically anyway: compile its sources straight into libz.a.
build_zlib() {
  [ -f "$deps/zlib.done" ] && return 0
  local src obj=$deps/build/zlib
  src=$(fetch zlib)
  echo "== windows: building zlib" >&2
  mkdir -p "$obj" "$prefix/lib" "$prefix/include"
  local f
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
      inftrees trees uncompr zutil; do
    # shellcheck disable=SC2086
    x86_64-w64-mingw32-gcc-posix $cflags -I"$src" -c "$src/$f.c" -o "$obj/$f.o"
  done
  rm -f "$prefix/lib/libz.a"
  x86_64-w64-mingw32-gcc-ar-posix rcsD "$prefix/lib/libz.a" "$obj"/*.o
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
  touch "$deps/zlib.done"
}
build_zlib
build_dep libzstd build/cmake -DZSTD_BUILD_PROGRAMS=OFF -DZSTD_BUILD_TESTS=OFF \
  -DZSTD_BUILD_STATIC=OFF -DZSTD_BUILD_SHARED=ON -DZSTD_MULTITHREAD_SUPPORT=OFF
build_dep tinyxml2 . -DBUILD_SHARED_LIBS=ON -Dtinyxml2_BUILD_TESTING=OFF
build_dep nlohmann-json3 . -DJSON_BuildTests=OFF -DJSON_Install=ON
if [ ! -f "$deps/libsdl2.done" ]; then
  build_dep libsdl2 . -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
  # The game brings its own main() and decides per program whether it is a GUI one: drop SDL's
  # main wrapper and its -mwindows from what pkg-config hands out.
  sed -i -e 's/ -Dmain=SDL_main//' -e 's/ -mwindows//' -e 's/ -lSDL2main//' "$prefix/lib/pkgconfig/sdl2.pc"
fi
build_dep libsdl2-image . -DBUILD_SHARED_LIBS=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_PNG=ON
build_dep libsdl2-mixer . -DBUILD_SHARED_LIBS=ON -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON
# GoogleTest from Debian's own sources (the googletest package), for the test programs; its
# version joins the stamp, as the other libraries' versions join the key.
if [ "$with_gtest" = true ]; then
  gtest_version=$(dpkg-query -W -f='${Version}' googletest)
  if [ "$(cat "$deps/googletest.version" 2>/dev/null)" != "$gtest_version" ]; then
    rm -f "$deps/googletest.done"
    build_cmake googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=OFF
    echo "$gtest_version" > "$deps/googletest.version"
  fi
fi
echo "$prefix"
