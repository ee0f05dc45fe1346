#!/usr/bin/env bash
# Shared set-up for play.sh and test.sh: installs the Debian packages the build needs when they
# are missing, then configures a build directory. Usage: scripts/setup.sh BUILD_DIR [cmake args...]
# QH_EXTRA_PACKAGES="a b" adds packages to the list.
set -euo pipefail

PACKAGES=(cmake ninja-build g++ pkg-config ccache python3
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libtinyxml2-dev zlib1g-dev libzstd-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth)
# Callers that need more (scripts/fuzz.sh: clang and its libFuzzer runtime) name them here.
read -r -a extra <<< "${QH_EXTRA_PACKAGES:-}"
PACKAGES+=("${extra[@]}")

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "setup: missing packages; install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

build_dir=$1; shift
cd "$(dirname "$0")/.."
cmake -S . -B "$build_dir" -G Ninja "$@" >/dev/null
