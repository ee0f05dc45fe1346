#!/usr/bin/env bash
# A designer's session in a real window under Xvfb: the runner plays level 1 with --watch, the map
# is saved with the crown moved (the level starts again from it), then saved broken (the level goes
# on as it was and the checker's message is logged). The report at the end shows the crown at its
# new place. Every wait is for what the runner says, never a fixed time, so a loaded machine only
# makes it slower. Skipped (77) where Xvfb is not installed.
# Usage: watch_check.sh SIM SOURCE_DIR
set -uo pipefail
sim=$1
src=$2
command -v Xvfb > /dev/null || { echo "Xvfb not installed"; exit 77; }
dir=$(mktemp -d)
xpid=
spid=
cleanup() {
  [ -n "$spid" ] && kill -9 "$spid" 2> /dev/null
  [ -n "$xpid" ] && kill "$xpid" 2> /dev/null
  rm -rf "$dir"
}
trap cleanup EXIT

# An asset root of its own whose maps can be edited: everything else links to the tree.
mkdir -p "$dir/root/assets"
for d in "$src"/assets/*; do
  [ "$(basename "$d")" = maps ] || ln -s "$d" "$dir/root/assets/$(basename "$d")"
done
cp -r "$src/assets/maps" "$dir/root/assets/maps"
ln -s "$src/assets/manifest" "$dir/root/manifest"
map=$dir/root/assets/maps/level1_map.tmx
grep -q 'name="crown" type="crown" x="1456" y="224"' "$map" || { echo "level 1's crown is not where this test expects it"; exit 1; }

# Saved as editors save: the whole file written beside it, then moved over it.
save() {
  sed "$1" "$map" > "$dir/next.tmx" && mv "$dir/next.tmx" "$map"
}
# Waits for a line matching $1 in the runner's output; fails after $2 tenths of a second.
wait_for() {
  for _ in $(seq "$2"); do
    grep -q "$1" "$dir/out" && return 0
    kill -0 "$spid" 2> /dev/null || { echo "the runner ended early:"; cat "$dir/out" "$dir/err"; exit 1; }
    sleep 0.1
  done
  echo "no \"$1\" from the runner:"; cat "$dir/out" "$dir/err"; exit 1
}

Xvfb -displayfd 3 -screen 0 1024x768x24 3> "$dir/display" > /dev/null 2>&1 &
xpid=$!
for _ in $(seq 300); do [ -s "$dir/display" ] && break; sleep 0.1; done
[ -s "$dir/display" ] || { echo "Xvfb did not start"; exit 1; }

DISPLAY=":$(cat "$dir/display")" SDL_RENDER_DRIVER=software SDL_VIDEODRIVER= SDL_AUDIODRIVER=dummy \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  "$sim" --window --root "$dir/root" --level 1 --watch --trace --report > "$dir/out" 2> "$dir/err" &
spid=$!
wait_for "^Background loaded" 1200

save 's/name="crown" type="crown" x="1456" y="224"/name="crown" type="crown" x="1488" y="224"/'
wait_for "^watch: reloaded" 300
# The level built again from the new file: its second load.
for _ in $(seq 300); do [ "$(grep -c '^Background loaded' "$dir/out")" -ge 2 ] && break; sleep 0.1; done

save 's/name="crown" type="crown" x="1488" y="224"/name="crown" type="crwn" x="1520" y="224"/'
wait_for "^map check: problem: object 22 \"crown\" (crwn) at (1520, 224) has type \"crwn\"" 300
# The rejection is the runner's error output too, for whoever runs it without --trace.
grep -q "^map check: problem: object 22" "$dir/err" || { echo "the rejected save is not on stderr:"; cat "$dir/err"; exit 1; }

kill -TERM "$spid"
for _ in $(seq 300); do kill -0 "$spid" 2> /dev/null || break; sleep 0.1; done
wait "$spid"
rc=$?
spid=
[ "$rc" -eq 0 ] || { echo "the runner exited with $rc"; cat "$dir/out" "$dir/err"; exit 1; }
tail -n 1 "$dir/out" | python3 -c '
import json, sys
r = json.loads(sys.stdin.read())
assert r["state"] == "PlayState", r["state"]
crown = r["crown"]
assert (crown["x"], crown["y"]) == (1488, 224), "the crown is at %s, not at the saved (1488, 224)" % crown
log = "\n".join(r["log"])
assert "watch: reloaded" in log, log
assert "did you mean \"crown\"?" in log, "the broken save was not named: " + log
assert log.count("Background loaded") == 2, "the broken save was loaded: " + log
print("watch ok: crown at (%d, %d) after %d frames" % (crown["x"], crown["y"], r["frames"]))
' || { tail -n 30 "$dir/out"; exit 1; }
