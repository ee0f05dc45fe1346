#!/usr/bin/env bash
# The game with no display: one line saying so, and a non-zero exit. The runner in a real window
# whose X server goes away mid-run: it exits without a crash or a memory error. The second part
# is skipped (77) where Xvfb is not installed.
set -uo pipefail
sim=$1
game=$2
dir=$(mktemp -d)
xpid=
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" > "$dir/out" 2> "$dir/err"
rc=$?
[ "$rc" -ne 0 ] && [ "$rc" -lt 128 ] || { echo "no display: exit code $rc"; cat "$dir/err"; exit 1; }
[ "$(wc -l < "$dir/err")" -eq 1 ] || { echo "no display: expected one line, got:"; cat "$dir/err"; exit 1; }
grep -q "no display" "$dir/err" || { echo "no display: unclear message:"; cat "$dir/err"; exit 1; }
echo "no display ok: $(cat "$dir/err")"

# The runner given a display with no server behind it: it stops at once and says why, rather
# than counting its frames with nothing to show them on. (The system's D-Bus library keeps a
# buffer SDL's start leaves behind; leaks of ours are the other tests' business.)
DISPLAY=:4242 SDL_VIDEODRIVER= SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  timeout 60 "$sim" --window --frames 100000 > "$dir/out" 2> "$dir/err"
rc=$?
[ "$rc" -eq 1 ] || { echo "unreachable display: exit code $rc"; cat "$dir/out" "$dir/err"; exit 1; }
grep -q "did not start: platform: no display" "$dir/err" || { echo "unreachable display: unclear message:"; cat "$dir/err"; exit 1; }
[ ! -s "$dir/out" ] || { echo "unreachable display: other output:"; cat "$dir/out"; exit 1; }
echo "unreachable display ok: $(cat "$dir/err")"

command -v Xvfb > /dev/null || { echo "Xvfb not installed"; exit 77; }
# Both renderers a player may get: SDL's software one and OpenGL.
for renderer in software opengl; do
  Xvfb -displayfd 3 -screen 0 1024x768x24 3> "$dir/display" > /dev/null 2>&1 &
  xpid=$!
  # A loaded machine can take a while to bring a server up.
  for _ in $(seq 300); do [ -s "$dir/display" ] && break; sleep 0.1; done
  [ -s "$dir/display" ] || { echo "Xvfb did not start"; exit 1; }
  # Leaks are not the point here: the process ends from inside Xlib with the game still running.
  DISPLAY=":$(cat "$dir/display")" SDL_RENDER_DRIVER=$renderer SDL_VIDEODRIVER= SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$sim" --window --frames 100000 --screenshot "30:$dir/up.png" \
    > "$dir/out" 2> "$dir/err" &
  spid=$!
  # The server goes once the game is in its frames (its 30th frame saved), however long a loaded
  # machine takes to get there: a server gone during the window's set-up is another case.
  for _ in $(seq 600); do [ -s "$dir/up.png" ] || ! kill -0 "$spid" 2> /dev/null && break; sleep 0.1; done
  [ -s "$dir/up.png" ] || { echo "display gone ($renderer): the game never reached its 30th frame"; cat "$dir/out" "$dir/err"; exit 1; }
  sleep 1
  kill "$xpid"
  wait "$xpid" 2> /dev/null
  xpid=
  for _ in $(seq 200); do kill -0 "$spid" 2> /dev/null || break; sleep 0.1; done
  if kill -0 "$spid" 2> /dev/null; then
    echo "display gone ($renderer): still running 20 s later"
    cat "$dir/err"
    kill -9 "$spid"
    exit 1
  fi
  wait "$spid"
  rc=$?
  if [ "$rc" -ge 128 ] || grep -qE "double free|corruption|Sanitizer|runtime error" "$dir/err"; then
    echo "display gone ($renderer): exit code $rc"
    cat "$dir/err"
    exit 1
  fi
  echo "display gone ok ($renderer): exit code $rc"
done
