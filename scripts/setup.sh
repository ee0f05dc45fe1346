#!/usr/bin/env bash
# Shared set-up for play.sh, test.sh and bench/run.sh: installs the Debian packages the calling
# script's build needs when they are missing, then configures a build directory.
# Usage: scripts/setup.sh BUILD_DIR [cmake args...]
# What is needed follows the cmake args: -DQH_TESTS=OFF needs no GoogleTest, Python or Xvfb,
# -DQH_BENCH=OFF no Google Benchmark (play.sh passes both). QH_EXTRA_PACKAGES="a b" adds packages.
# `scripts/setup.sh --windows` installs what scripts/windows.sh needs for the zip alone, and
# configures nothing; `--windows-test` adds Wine, GoogleTest's sources and the Linux runner's
# libraries for `scripts/windows.sh --test`; `scripts/setup.sh --web` the same for scripts/web.sh.
set -euo pipefail

windows=OFF
web=OFF
case "${1:-}" in
  --windows) windows=ZIP; set -- "" -DQH_TESTS=OFF -DQH_BENCH=OFF ;;
  --windows-test) windows=TEST; set -- "" -DQH_TESTS=OFF -DQH_BENCH=OFF ;;
  --web) web=ON; set -- "" -DQH_BENCH=OFF -DQH_TESTS=OFF ;;
esac
build_dir=$1; shift
tests=ON
bench=ON
for arg in "$@"; do
  case "$arg" in
    -DQH_TESTS=OFF | -DQH_TESTS:BOOL=OFF) tests=OFF ;;
    -DQH_BENCH=OFF | -DQH_BENCH:BOOL=OFF) bench=OFF ;;
  esac
done

# The build tools, then the libraries of the game and the headless runner.
PACKAGES=(cmake ninja-build pkg-config ccache)
[ "$windows" = ZIP ] || PACKAGES+=(g++ libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libtinyxml2-dev zlib1g-dev libzstd-dev nlohmann-json3-dev)
# The tests: GoogleTest, the generators' own tests in Python, and a virtual display for the
# window test.
# The install check validates the desktop entry and the AppStream metainfo; the package check
# runs dpkg-shlibdeps (through CPack) and lintian.
[ "$tests" = ON ] && PACKAGES+=(libgtest-dev libgmock-dev python3 xvfb xauth desktop-file-utils appstream
  dpkg-dev lintian xdotool openbox)
# The benchmarks, and the table bench/run.sh prints.
[ "$bench" = ON ] && PACKAGES+=(libbenchmark-dev python3)
# The Windows cross-build: the mingw-w64 toolchain, source packages, zip; for its tests Wine to
# run the results, GoogleTest's sources and icoutils to read the programs' resources.
[ "$windows" = OFF ] || PACKAGES+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
  binutils-mingw-w64-x86-64 dpkg-dev zip)
[ "$windows" = TEST ] && PACKAGES+=(wine64 googletest icoutils)
# The browser build: Debian's emscripten (its clang, lld, binaryen and Node come with it), source
# packages, zip, and headless Chromium with npm for the page test. Node's own packaging may bring
# npm inside its nodejs package, so npm is asked for only when there is none.
if [ "$web" = ON ]; then
  PACKAGES+=(emscripten nodejs dpkg-dev zip python3 chromium)
  command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)
fi
# Callers that need more (scripts/fuzz.sh: clang and its libFuzzer runtime) name them here.
read -r -a extra <<< "${QH_EXTRA_PACKAGES:-}"
PACKAGES+=("${extra[@]}")

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "setup: no dpkg here, so nothing is installed; the build needs:"
  echo "  CMake 3.25 or later, Ninja, a C++20 compiler (GCC 12 or later), pkg-config,"
  echo "  SDL2, SDL2_image and SDL2_mixer (development files), tinyxml2, zlib, zstd, nlohmann-json 3"
  [ "$tests" = ON ] && echo "  for the tests: GoogleTest with GoogleMock, Python 3, and Xvfb for the window test"
  [ "$bench" = ON ] && echo "  for the benchmarks: Google Benchmark"
  echo "  (the Debian names: ${PACKAGES[*]})"
else
  missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
      echo "setup: installing ${missing[*]}"
      export DEBIAN_FRONTEND=noninteractive
      # Another installer may hold dpkg's lock for a while: wait for it rather than fail.
      apt-get -o DPkg::Lock::Timeout=600 update -qq
      apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
    else
      echo "setup: missing packages; install them with:"
      echo "  sudo apt-get install -y ${missing[*]}"
      exit 1
    fi
  fi
fi

[ "$windows" = OFF ] && [ "$web" = OFF ] || exit 0
cd "$(dirname "$0")/.."
cmake -S . -B "$build_dir" -G Ninja "$@" >/dev/null
