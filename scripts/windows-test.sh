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

# shellcheck source=lib/replays.sh
. scripts/lib/replays.sh
echo "== windows: the Linux runner for comparison"
linux=$(replays_linux_runner "$root/build-windows/linux")
out=$root/build-windows/reports
rm -rf "$out"
sim="$unicode/$(basename "$stage")/quiverhold-sim.exe"
# Started from elsewhere, so the assets are found from the program's own (Unicode) folder.
windows_sim() { (cd "$out" && "$wine" "$sim" "$@"); }
# Every file the runner reads or writes goes through the Unicode folder: the recorded input always;
# level 1 also writes every kind of file the runner writes, into the same folder; level 2 names
# its root instead of finding it beside the program.
windows_files() {  # args LEVEL RUN | check LEVEL
  local level=$2
  if [ "$1" = args ]; then
    cp "$3" "$unicode/Lauf $level é.txt"
    runner_args=(--input "$unicode/Lauf $level é.txt")
    if [ "$level" = 1 ]; then
      linux_args+=(--record "$out/record.linux.txt" --screenshot "600:$out/shot.linux.png" --audio-out "$out/audio.linux.wav")
      runner_args+=(--record "$unicode/Aufnahme ö.txt" --screenshot "600:$unicode/Bild 游戏.png" --audio-out "$unicode/Ton ß.wav")
    elif [ "$level" = 2 ]; then
      runner_args+=(--root "$unicode/$(basename "$stage")")
    fi
    return 0
  fi
  [ "$level" = 1 ] || return 0
  if ! cmp -s "$out/record.linux.txt" "$unicode/Aufnahme ö.txt" || [ ! -s "$unicode/Bild 游戏.png" ] ||
      [ "$(stat -c %s "$out/audio.linux.wav")" != "$(stat -c %s "$unicode/Ton ß.wav" 2>/dev/null)" ]; then
    echo "windows: level 1's recording, screenshot or sound in $unicode differ from Linux's or are missing" >&2
    ls -l "$unicode" >&2
    return 1
  fi
}
replays_where=" from \"$(basename "$unicode")\""
replays_compare windows "$out" "$linux" windows_sim windows_files || status=1
"$(dirname "$wine")/wineserver" -k 2>/dev/null || true
exit $status
