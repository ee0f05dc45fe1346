#!/usr/bin/env bash
# The real window under Xvfb: it opens, runs its frames, closes cleanly, and draws the same
# picture as the headless renderer. Skipped (77) where Xvfb is not installed.
set -uo pipefail
sim=$1
command -v xvfb-run >/dev/null || { echo "xvfb-run not installed"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '5 mouse move 321 123\n' > "$dir/input.txt"
# The X, GL and D-Bus client libraries keep a few allocations until exit; they are not ours.
# The window draws through SDL's software renderer here: a GPU renderer blends translucent
# sprites (the unlit bow icons) and rotates them (the bows) a level or a pixel differently, so
# only the same rasterizer can give the same picture.
out=$(SDL_RENDER_DRIVER=software SDL_VIDEODRIVER= SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" xvfb-run -a -s "-screen 0 1024x768x24" \
  "$sim" --window --frames 30 --input "$dir/input.txt" --screenshot "20:$dir/window.png" --report) || {
  echo "window run failed: $out"; exit 1; }
"$sim" --frames 30 --input "$dir/input.txt" --screenshot "20:$dir/headless.png" > /dev/null || exit 1
echo "$out" | tail -n 1 | grep -q '"frames":30' || { echo "no report: $out"; exit 1; }
[ -s "$dir/window.png" ] || { echo "no window screenshot"; exit 1; }
cmp -s "$dir/window.png" "$dir/headless.png" || { echo "the window drew a different picture"; exit 1; }
# With no renderer asked for, SDL offers its OpenGL one, which under Xvfb is Mesa's software
# rasteriser (Xvfb has no GPU): the game must see that and draw with SDL's software renderer,
# so the picture is again the headless one.
out=$(SDL_VIDEODRIVER= SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" xvfb-run -a -s "-screen 0 1024x768x24" \
  "$sim" --window --frames 30 --input "$dir/input.txt" --screenshot "20:$dir/chosen.png" --report) || {
  echo "window run with the default renderer failed: $out"; exit 1; }
grep -q 'draws on the processor; drawing with SDL.s software renderer' <<<"$out" || {
  echo "the software rasteriser was not noticed: $(tail -n 1 <<<"$out" | head -c 600)"; exit 1; }
cmp -s "$dir/chosen.png" "$dir/headless.png" || { echo "the default renderer drew a different picture"; exit 1; }
echo "window ok"
