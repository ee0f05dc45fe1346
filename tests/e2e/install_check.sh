#!/usr/bin/env bash
# The installed game: `cmake --install` into an empty prefix, the prefix moved elsewhere and the
# source tree out of reach, then the installed runner wins level 1 with its recorded run, finding
# every asset from its own location. The desktop entry and metainfo must validate, and every
# icon size be there at its size.
# Usage: install_check.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1
src=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cmake --install "$build" --prefix "$dir/first" > "$dir/install.log" || { cat "$dir/install.log"; exit 1; }
# Installed anywhere, moved anywhere: nothing may point back at the first prefix or the tree (but
# the desktop entry, which names the program where it was installed).
mv "$dir/first" "$dir/moved"
prefix=$dir/moved
cp "$src/tests/e2e/win_level1.txt" "$dir/run.txt"
cd "$dir"
report=$("$prefix/games/quiverhold-sim" --level 1 --seed 1 --frames 2930 --input "$dir/run.txt" --report | tail -n 1)
for want in '"state":"MenuState"' '"path":"assets/sounds/win.wav"'; do
  grep -qF "$want" <<<"$report" || { echo "installed run: no $want in $report"; exit 1; }
done
if grep -q 'cannot read\|bad manifest' <<<"$report"; then echo "installed run missed assets: $report"; exit 1; fi

status=0
desktop=$prefix/share/applications/quiverhold.desktop
metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml 2>/dev/null | head -n 1)
[ -f "$desktop" ] || { echo "no desktop entry"; status=1; }
[ -n "$metainfo" ] || { echo "no metainfo"; status=1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || status=1
else
  echo "desktop-file-validate not installed: entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$metainfo" > "$dir/as.log" 2>&1 || { cat "$dir/as.log"; status=1; }
else
  echo "appstreamcli not installed: metainfo not validated"
fi
grep -q '^StartupWMClass=quiverhold$' "$desktop" || { echo "desktop entry has no StartupWMClass=quiverhold"; status=1; }
grep -qx "Exec=$dir/first/games/quiverhold" "$desktop" || { echo "desktop entry does not start the installed game: $(grep ^Exec= "$desktop")"; status=1; }
for size in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/quiverhold.png
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  got=$(od -An -tu1 -j16 -N8 "$icon" 2>/dev/null | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
  [ "$got" = "${size}x${size}" ] || { echo "icon $icon: ${got:-missing}"; status=1; }
done
[ $status -eq 0 ] && echo "install ok"
exit $status
