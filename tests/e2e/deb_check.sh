#!/usr/bin/env bash
# The Debian package as a packager meets it: `cpack -G DEB` from the build folder, then lintian
# (errors and warnings fail; pedantic and info tags are shown), the layout Debian expects (the
# game in /usr/games, its data, documents and manual pages), dependencies found by
# dpkg-shlibdeps, and the unpacked runner winning level 1 from the package's own tree.
# Skipped (77) where lintian or dpkg-shlibdeps is not installed.
# Usage: deb_check.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1
src=$2
command -v lintian >/dev/null && command -v dpkg-shlibdeps >/dev/null || { echo "lintian or dpkg-dev not installed"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
(cd "$dir" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$dir/out" > "$dir/cpack.log" 2>&1) || { cat "$dir/cpack.log"; exit 1; }
deb=$(ls "$dir"/out/quiverhold_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "cpack wrote no .deb"; cat "$dir/cpack.log"; exit 1; }
status=0
echo "== lintian $(basename "$deb")"
# lintian warns about running as root on CI machines; that line is not about the package.
lintian --fail-on error,warning --pedantic --display-info --display-experimental "$deb" 2>&1 | grep -v '^running with root privileges' 
[ "${PIPESTATUS[0]}" -eq 0 ] || { echo "lintian: errors or warnings"; status=1; }

dpkg-deb -x "$deb" "$dir/root"
for f in usr/games/quiverhold usr/games/quiverhold-sim usr/share/games/quiverhold/manifest/default.json \
    usr/share/doc/quiverhold/copyright usr/share/doc/quiverhold/changelog.Debian.gz \
    usr/share/man/man6/quiverhold.6.gz usr/share/man/man6/quiverhold-sim.6.gz \
    usr/share/applications/quiverhold.desktop; do
  [ -e "$dir/root/$f" ] || { echo "the package has no /$f"; status=1; }
done
grep -qx 'Exec=/usr/games/quiverhold' "$dir/root/usr/share/applications/quiverhold.desktop" ||
  { echo "the desktop entry does not start /usr/games/quiverhold"; status=1; }
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$dir/root/usr/share/doc/quiverhold/copyright" ||
  { echo "the copyright file is not in the machine-readable format"; status=1; }
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libtinyxml2-9; do
  grep -q "\b$lib\b" <<<"$depends" || { echo "Depends has no $lib: $depends"; status=1; }
done
dpkg-deb -f "$deb" Description | sed -n '2p' | grep -q . || { echo "no extended description"; status=1; }

# The packaged runner, from the unpacked tree: it finds its data from its own location.
cp "$src/tests/e2e/win_level1.txt" "$dir/run.txt"
report=$(cd "$dir" && "$dir/root/usr/games/quiverhold-sim" --level 1 --seed 1 --frames 2930 --input "$dir/run.txt" --report | tail -n 1)
grep -qF '"path":"assets/sounds/win.wav"' <<<"$report" || { echo "the packaged runner did not win level 1: $report"; status=1; }
[ $status -eq 0 ] && echo "deb ok"
exit $status
