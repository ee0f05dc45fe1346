#!/usr/bin/env bash
# Builds the game's libraries for the browser (WebAssembly, with Debian's emscripten) from Debian's
# own source packages, once per machine: they are cached outside the clone, under
# ${XDG_CACHE_HOME:-~/.cache}/quiverhold/web-deps-<key>, the key following the source versions,
# the compiler and the flags, so a second run (or another clone) rebuilds only the game. Prints the
# prefix folder (lib/, include/) as its last line.
# Usage: scripts/web-deps.sh
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

# Debian's emscripten runs its JavaScript tools on the system Node with Debian's own Node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
debsrc_who=web
# shellcheck source=lib/debsrc.sh
. scripts/lib/debsrc.sh
debsrc_enable >&2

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

# emcc's version line, its whole output read first: a reader that stopped after one line would break the pipe under emcc.
emcc_version=$(emcc --version)
key_text="emcc ${emcc_version%%$'\n'*}"$'\n'"cflags $dep_cflags"$'\n'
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
# Two runs on one machine share the folder: one builds, the other waits and then finds it done.
exec 9>"$deps/lock"
flock 9
printf '%s' "$key_text" > "$deps/key.txt"
echo "web: libraries in $deps" >&2

# Builds one library with CMake into the prefix, unless already done.
build_dep() {  # name source-subfolder cmake-args...
  local name=$1 sub=$2; shift 2
  local stamp=$deps/$name.done
  [ -f "$stamp" ] && return 0
  local src
  src=$(debsrc_fetch "$deps/src" "$name")
  echo "== web: building $name" >&2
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
  echo "== web: building zlib" >&2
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
echo "web: libraries ready" >&2

# SDL2_image and SDL2_mixer install no pkg-config files for emscripten: write them, naming the
# archives by path (a bare -lSDL2_mixer would switch on emscripten's own download of it).
for lib in SDL2_image SDL2_mixer; do
  cat > "$prefix/lib/pkgconfig/$lib.pc" <<PC
prefix=$prefix
Name: $lib
Description: $lib built for WebAssembly by scripts/web-deps.sh
Version: 2
Requires: sdl2
Libs: \${prefix}/lib/lib$lib.a
Cflags: -I\${prefix}/include/SDL2
PC
done
echo "$prefix"
