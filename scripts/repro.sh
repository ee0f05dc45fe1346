#!/usr/bin/env bash
# Reproducibility: builds the Windows zip and the .deb twice from one commit, in two clones whose
# paths differ (in length too), each with its own library cache and no compiler cache, and
# compares the results byte for byte. Not part of .ci/run: it builds everything four times.
# Usage: scripts/repro.sh [COMMIT]   (HEAD by default; uncommitted changes are not in it)
# QH_REPRO_DIR keeps the two trees there instead of in a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse "${1:-HEAD}")
work=${QH_REPRO_DIR:-$(mktemp -d /tmp/quiverhold-repro.XXXXXX)}
mkdir -p "$work"
# Every build of the commit carries the commit's time (the zip's entries, CPack's archives).
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH
# Each object really compiled, not taken from the machine's cache.
export CCACHE_DISABLE=1
# The zip's packages (dpkg-dev among them, for CPack's dpkg-shlibdeps); the .deb's come with its
# configure below.
scripts/setup.sh --windows

build() {  # folder
  local dir=$1
  rm -rf "$dir"
  git clone -q --no-checkout "$PWD" "$dir/src"
  git -C "$dir/src" checkout -q "$commit"
  echo "== repro: building in $dir"
  (cd "$dir/src" && QH_CACHE_DIR=$dir/cache scripts/windows.sh > "$dir/windows.log" 2>&1) ||
    { echo "repro: the Windows build in $dir failed:" >&2; tail -n 20 "$dir/windows.log" >&2; exit 1; }
  (cd "$dir/src" && scripts/setup.sh build-deb -DCMAKE_BUILD_TYPE=Release -DQH_TESTS=OFF -DQH_BENCH=OFF &&
    cmake --build build-deb -j 4 >/dev/null && cd build-deb && cpack -G DEB >/dev/null) > "$dir/deb.log" 2>&1 ||
    { echo "repro: the .deb build in $dir failed:" >&2; tail -n 20 "$dir/deb.log" >&2; exit 1; }
}
build "$work/one"
build "$work/second-build"

status=0
for pattern in 'src/dist/Quiverhold-*-windows-x64.zip' 'src/build-deb/quiverhold_*.deb'; do
  # shellcheck disable=SC2086
  a=$(ls $work/one/$pattern) b=$(ls $work/second-build/$pattern)
  if cmp -s "$a" "$b"; then
    echo "repro: $(basename "$a") is the same in both builds: $(sha256sum < "$a" | cut -c1-64)"
  else
    echo "repro: $(basename "$a") differs between the builds:" >&2
    cmp "$a" "$b" >&2 || true
    status=1
  fi
done
# Where they differ, the files inside that differ.
if [ $status -ne 0 ]; then
  for n in one second-build; do
    mkdir -p "$work/$n/unpacked"
    (cd "$work/$n/unpacked" && unzip -qo "$work/$n"/src/dist/*.zip && dpkg-deb -x "$work/$n"/src/build-deb/*.deb deb)
  done
  diff -rq "$work/one/unpacked" "$work/second-build/unpacked" >&2 || true
fi
exit $status
