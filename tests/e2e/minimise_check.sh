#!/usr/bin/env bash
# A real window under Xvfb and a window manager: the bow drawn, the window minimised, the button
# let go while it is away, the window back. The arrow is loosed on the return, and the next clicks
# each loose one: none is swallowed because the release never reached the window. Skipped (77)
# where Xvfb, xdotool or openbox is not installed.
set -uo pipefail
sim=$1
for tool in Xvfb xdotool openbox; do
  command -v "$tool" >/dev/null || { echo "$tool not installed"; exit 77; }
done
dir=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$dir"
}
trap cleanup EXIT
# The server picks a free display and names it (no race with other tests starting theirs).
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$dir/display" >/dev/null 2>&1 &
pids+=($!)
# A loaded machine can take a while to bring a server up.
for _ in $(seq 300); do [ -s "$dir/display" ] && break; sleep 0.1; done
[ -s "$dir/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(cat "$dir/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
SDL_RENDER_DRIVER=software SDL_VIDEODRIVER= SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  "$sim" --window --level 1 --frames 900 --record "$dir/rec.txt" --report > "$dir/out.txt" 2>&1 &
game=$!
pids+=($game)
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --name '^Quiverhold$' 2>/dev/null | head -n 1)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "the window never opened: $(cat "$dir/out.txt")"; exit 1; }
xdotool windowactivate --sync "$win"; sleep 0.5
xdotool mousemove 500 300; xdotool mousedown 1; sleep 1.0            # the Bow drawn well past its least power
xdotool windowminimize --sync "$win"; sleep 0.5; xdotool mouseup 1; sleep 0.5
xdotool windowactivate --sync "$win"; sleep 0.5
for _ in 1 2; do
  xdotool mousedown 1; sleep 0.8; xdotool mouseup 1; sleep 0.5     # two full clicks
done
wait "$game" || { echo "window run failed: $(cat "$dir/out.txt")"; exit 1; }
ammo=$(tail -n 1 "$dir/out.txt" | grep -o '"player":{[^}]*"ammo":[0-9]*' | grep -o '[0-9]*$')
grep -q 'window focus lost' "$dir/rec.txt" || { echo "the minimise was never seen: $(cat "$dir/rec.txt")"; exit 1; }
# After the return: the release of the drawn bow, then two presses and two releases.
back=$(awk '/window focus lost/ {seen=1} seen && /window focus gained/ {found=1} found' "$dir/rec.txt")
downs=$(grep -c 'mouse down left' <<<"$back")
[ "$downs" = 2 ] || { echo "after the return $downs presses were seen, not 2:"; cat "$dir/rec.txt"; exit 1; }
[ "$ammo" = 997 ] || { echo "3 arrows should have left the Bow's 1000, the report has $ammo:"; cat "$dir/rec.txt"; exit 1; }
echo "minimise ok"
