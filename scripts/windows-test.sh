#!/usr/bin/env bash
# The Windows checks, run by `scripts/windows.sh --test` after the build: under Wine with SDL's
# dummy drivers, every cross-built test program (asset checks, engine and game tests), then every
# recorded winning run through the unpacked quiverhold-sim.exe, whose report must match the Linux
# runner's byte for byte (line ends aside). The unpacked folder sits in a folder whose name has
# accents, a space and letters no ANSI code page holds, as a player's user folder may.
# Usage: scripts/windows-test.sh GAME_BUILD_DIR STAGED_ZIP_DIR DLL_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
game=$1
stage=$2
dlls=$3
jobs=$(nproc 2>/dev/null || echo 2)

export WINEPREFIX=$root/build-windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
wine=$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' "$game/CMakeCache.txt")
# The test programs find the libraries' DLLs here.
export WINEPATH="Z:${dlls//\//\\}"
"$wine" wineboot --init >/dev/null 2>&1 || true

status=0
echo "== windows tests (Wine)"
# A second try only for a program whose Wine start-up stumbled; a real failure fails twice.
ctest --test-dir "$game" -L program -j "$jobs" --output-on-failure --timeout 900 --repeat until-pass:2 || status=1

# The unpacked zip in a folder named as no ANSI code page can spell, where the game and the
# runner must find everything.
unicode="$root/build-windows/Spiele ö ß 游戏"
rm -rf "$unicode"
mkdir -p "$unicode"
cp -r "$stage" "$unicode/"
# Both programs carry the application manifest (DPI awareness, UTF-8 code page, long paths).
for exe in Quiverhold.exe quiverhold-sim.exe; do
  if wrestool -x --raw --type=24 --name=1 "$stage/$exe" | cmp -s - packaging/windows/Quiverhold.manifest; then
    echo "windows: $exe carries the application manifest"
  else
    echo "windows: $exe has no application manifest, or another one" >&2
    status=1
  fi
done
# The game writes its trace lines to log.txt in the player's folder: started with a controller
# mappings file that is not there, it says so in the log (the game runs until stopped).
# Wine names the Windows user after the Unix one.
prefs="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Marrowgate/Quiverhold"
rm -f "$prefs/log.txt" "$prefs/log.old.txt"
SDL_GAMECONTROLLERCONFIG_FILE='C:\no\such\mappings.txt' "$wine" "$unicode/$(basename "$stage")/Quiverhold.exe" >/dev/null 2>&1 &
game_pid=$!
for _ in $(seq 60); do
  grep -qs 'cannot read the controller mappings' "$prefs/log.txt" && break
  sleep 0.5
done
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
if grep -qs 'cannot read the controller mappings in C:\\no\\such\\mappings.txt' "$prefs/log.txt"; then
  echo "windows: Quiverhold.exe wrote its log to ${prefs#"$WINEPREFIX/"}/log.txt"
else
  echo "windows: Quiverhold.exe wrote no log.txt with its trace lines in $prefs" >&2
  cat "$prefs/log.txt" >&2 2>/dev/null || true
  status=1
fi

# The Linux runner to compare with, built from the same tree: test.sh's normal build when there is
# one (CI has just made it), else a build of the runner alone.
linux=$root/build-test
echo "== windows: the Linux runner for comparison"
if [ ! -f "$linux/CMakeCache.txt" ]; then
  linux=$root/build-windows/linux
  scripts/setup.sh "$linux" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQH_TESTS=OFF -DQH_BENCH=OFF
fi
cmake --build "$linux" -j "$jobs" --target quiverhold-sim >/dev/null

# Every recorded winning run: level N from win_levelN.txt, played until a while after its last
# input (the win is followed by 3 seconds and the switch to the title).
runs=$(find tests/e2e -name 'win_level*.txt' | sort)
[ -n "$runs" ] || { echo "windows: no recorded winning runs found" >&2; exit 1; }
out=$root/build-windows/reports
rm -rf "$out"
mkdir -p "$out"
sim="$unicode/$(basename "$stage")/quiverhold-sim.exe"
for run in $runs; do
  level=$(basename "$run" .txt | sed 's/^win_level//')
  last=$(grep -v '^[[:space:]]*#' "$run" | awk 'NF { f = $1 } END { print f + 0 }')
  frames=$((last + 400))
  cp "$run" "$unicode/Lauf $level é.txt"
  args=(--level "$level" --seed 1 --frames "$frames" --report)
  linux_args=(--input "$root/$run")
  windows_args=(--input "$unicode/Lauf $level é.txt")
  # Level 1 also writes every kind of file the runner writes, into the same folder; level 2 names
  # its root instead of finding it beside the program.
  if [ "$level" = 1 ]; then
    linux_args+=(--record "$out/record.linux.txt" --screenshot "600:$out/shot.linux.png" --audio-out "$out/audio.linux.wav")
    windows_args+=(--record "$unicode/Aufnahme ö.txt" --screenshot "600:$unicode/Bild 游戏.png" --audio-out "$unicode/Ton ß.wav")
  elif [ "$level" = 2 ]; then
    windows_args+=(--root "$unicode/$(basename "$stage")")
  fi
  "$linux/apps/quiverhold-sim" "${args[@]}" "${linux_args[@]}" > "$out/level$level.linux.txt"
  # Started from elsewhere, so the assets are found from the program's own (Unicode) folder.
  (cd "$out" && "$wine" "$sim" "${args[@]}" "${windows_args[@]}") | tr -d '\r' > "$out/level$level.windows.txt"
  if [ "$level" = 1 ]; then
    if ! cmp -s "$out/record.linux.txt" "$unicode/Aufnahme ö.txt" || [ ! -s "$unicode/Bild 游戏.png" ] ||
        [ "$(stat -c %s "$out/audio.linux.wav")" != "$(stat -c %s "$unicode/Ton ß.wav" 2>/dev/null)" ]; then
      echo "windows: level 1's recording, screenshot or sound in $unicode differ from Linux's or are missing" >&2
      ls -l "$unicode" >&2
      status=1
    fi
  fi
  report=$(tail -n 1 "$out/level$level.windows.txt")
  won=no
  if grep -q '"path":"assets/sounds/win.wav"' <<<"$report" && grep -q '"state":"MenuState"' <<<"$report"; then
    won=yes
  fi
  if cmp -s "$out/level$level.linux.txt" "$out/level$level.windows.txt" && [ $won = yes ]; then
    echo "windows: level $level won with $(basename "$run") ($frames frames) from \"$(basename "$unicode")\", report identical to Linux"
  else
    echo "windows: level $level ($(basename "$run")): won=$won, reports in $out differ:" >&2
    cmp "$out/level$level.linux.txt" "$out/level$level.windows.txt" >&2 || true
    status=1
  fi
done
"$(dirname "$wine")/wineserver" -k 2>/dev/null || true
exit $status
