#!/usr/bin/env bash
# The browser build's checks, run by `scripts/web.sh --test` after the build: every recorded
# winning run through the runner built for WebAssembly, under Node with the real files, whose
# report must match the Linux runner's byte for byte; then the page itself in headless Chromium
# (tests/web/page-test.mjs), with its figures: first frame, frame time, zip size.
# Usage: scripts/web-test.sh GAME_BUILD_DIR STAGE_DIR ZIP
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
game=$1
stage=$2
zip=$3
status=0

# shellcheck source=lib/replays.sh
. scripts/lib/replays.sh
echo "== web: the Linux runner for comparison"
linux=$(replays_linux_runner "$root/build-web/linux")
# Emscripten 3.1.6's output predates Node's own fetch, which would take over its file reads. The
# runner's asset root is the build's program folder, which links the real assets.
web_sim() { node --no-experimental-fetch "$game/apps/quiverhold-sim.js" --root "$game/apps" "$@"; }
echo "== web: the recorded winning runs under Node"
replays_compare web "$root/build-web/reports" "$linux" web_sim || status=1

echo "== web: the page in headless Chromium"
# puppeteer-core at the version the lock file pins, from the npm registry.
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
shots=$root/build-web/shots
rm -rf "$shots"
mkdir -p "$shots"
node tests/web/page-test.mjs "$stage" "$shots" || status=1
size=$(stat -c %s "$zip")
echo "figure: $(basename "$zip") is $size bytes (the budget is 4 MB)"
if [ "$size" -gt $((4 * 1024 * 1024)) ]; then
  echo "web: the zip is over 4 MB" >&2
  status=1
fi
echo "web: screenshots in $shots"
exit $status
