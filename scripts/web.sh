#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly, with Debian's emscripten) and writes
# dist/Quiverhold-<version>-web.zip: index.html at its root with the .js, .wasm and data beside it.
# The libraries are built from Debian's own source packages and cached outside the clone, under
# ${XDG_CACHE_HOME:-~/.cache}/quiverhold/web-deps-<key>, the key following the source versions,
# the compiler and the flags, so a second run (or another clone) rebuilds only the game.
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
debsrc_who=web
# shellcheck source=lib/debsrc.sh
. scripts/lib/debsrc.sh
debsrc_enable

# What the libraries are built with; any change here is a new cache entry.
dep_cflags="-O2 -DNDEBUG"
sdl_args=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF)
image_args=(-DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_PNG=ON)
mixer_args=(-DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON)
zstd_args=(-DZSTD_BUILD_PROGRAMS=OFF -DZSTD_BUILD_TESTS=OFF -DZSTD_BUILD_STATIC=ON
  -DZSTD_BUILD_SHARED=OFF -DZSTD_MULTITHREAD_SUPPORT=OFF)
xml_args=(-DBUILD_SHARED_LIBS=OFF -Dtinyxml2_BUILD_TESTING=OFF)
json_args=(-DJSON_BuildTests=OFF -DJSON_Install=ON)
dep_packages=(zlib libzstd tinyxml2 nlohmann-json3 libsdl2 libsdl2-image libsdl2-mixer)

key_text="emcc $(emcc --version | head -n 1)"$'\n'"cflags $dep_cflags"$'\n'
key_text+="sdl ${sdl_args[*]}"$'\n'"image ${image_args[*]}"$'\n'"mixer ${mixer_args[*]}"$'\n'
key_text+="zstd ${zstd_args[*]}"$'\n'"xml ${xml_args[*]}"$'\n'"json ${json_args[*]}"$'\n'
for p in "${dep_packages[@]}"; do
  v=$(debsrc_version "$p")
  [ -n "$v" ] || { echo "web: apt offers no source package $p" >&2; exit 1; }
  key_text+="$p $v"$'\n'
done
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)
deps=${XDG_CACHE_HOME:-$HOME/.cache}/quiverhold/web-deps-$key
prefix=$deps/prefix
mkdir -p "$deps/src"
printf '%s' "$key_text" > "$deps/key.txt"
echo "web: libraries in $deps"

# Builds one library with CMake into the prefix, unless already done.
build_dep() {  # name source-subfolder cmake-args...
  local name=$1 sub=$2; shift 2
  local stamp=$deps/$name.done
  [ -f "$stamp" ] && return 0
  local src
  src=$(debsrc_fetch "$deps/src" "$name")
  echo "== web: building $name"
  emcmake cmake -S "$src/$sub" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$dep_cflags" -DCMAKE_CXX_FLAGS_RELEASE="$dep_cflags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -Wno-dev "$@" > "$deps/build-$name.log" 2>&1 ||
    { tail -n 30 "$deps/build-$name.log" >&2; return 1; }
  cmake --build "$deps/build/$name" -j "$jobs" >> "$deps/build-$name.log" 2>&1 &&
    cmake --install "$deps/build/$name" >> "$deps/build-$name.log" 2>&1 ||
    { tail -n 30 "$deps/build-$name.log" >&2; return 1; }
  touch "$stamp"
}

# zlib's CMake build fails on Debian's trimmed tarball; its own configure script works.
build_zlib() {
  [ -f "$deps/zlib.done" ] && return 0
  local src
  src=$(debsrc_fetch "$deps/src" zlib)
  echo "== web: building zlib"
  (cd "$src" && CFLAGS="$dep_cflags" emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" libz.a && emmake make install) > "$deps/build-zlib.log" 2>&1 ||
    { tail -n 30 "$deps/build-zlib.log" >&2; return 1; }
  touch "$deps/zlib.done"
}

build_zlib
build_dep libzstd build/cmake "${zstd_args[@]}"
build_dep tinyxml2 . "${xml_args[@]}"
build_dep nlohmann-json3 . "${json_args[@]}"
build_dep libsdl2 . "${sdl_args[@]}"
build_dep libsdl2-image . "${image_args[@]}"
build_dep libsdl2-mixer . "${mixer_args[@]}"
echo "web: libraries ready"

# SDL2_image and SDL2_mixer install no pkg-config files for emscripten: write them, naming the
# archives by path (a bare -lSDL2_mixer would switch on emscripten's own download of it).
for lib in SDL2_image SDL2_mixer; do
  cat > "$prefix/lib/pkgconfig/$lib.pc" <<PC
prefix=$prefix
Name: $lib
Description: $lib built for WebAssembly by scripts/web.sh
Version: 2
Requires: sdl2
Libs: \${prefix}/lib/lib$lib.a
Cflags: -I\${prefix}/include/SDL2
PC
done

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
exec scripts/web-test.sh "$game" "$stage"
