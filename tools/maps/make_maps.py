"""Regenerates the level tile set, the three level maps and their previews, and checks every level is winnable.

Usage: python3 tools/maps/make_maps.py [--no-preview] [--no-check] [--no-credits]
"""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "art"))  # the palette and the PNG writer

import mapgen  # noqa: E402
import png  # noqa: E402  (tools/art/png.py)
import routecheck  # noqa: E402
import tileset  # noqa: E402

MAPS_DIR = os.path.join(ROOT, "assets", "maps")
LEVELS = (("levels/level1.txt", "level1_map.tmx"),
          ("levels/level2.txt", "level2_map.tmx"),
          ("levels/level3.txt", "level3_map.tmx"))


def rel(path):
    return os.path.relpath(path, ROOT)


def tiled_check(path):
    """Opens the map in the Tiled editor, when it is installed, and has it save the map again.

    Returns a short result text. A map the editor saves back byte for byte is written as the editor writes.
    """
    exe = shutil.which("tiled")
    if not exe:
        return "tiled not installed, editor check skipped"
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    results = []
    with tempfile.TemporaryDirectory() as tmp:
        for fmt in ("json", "tmx"):
            out = os.path.join(os.path.dirname(path), ".qh_check." + fmt) if fmt == "tmx" else os.path.join(tmp, "m.json")
            res = subprocess.run([exe, "--export-map", fmt, path, out], env=env, capture_output=True, text=True)
            if res.returncode != 0:
                return "tiled FAILED (%d): %s" % (res.returncode, (res.stderr or res.stdout).strip())
            if fmt == "tmx":
                with open(out, "rb") as a, open(path, "rb") as b:
                    same = a.read() == b.read()
                os.unlink(out)
                results.append("saves it back %s" % ("unchanged" if same else "with differences"))
            else:
                results.append("exports it to JSON (exit 0)")
    return "tiled opens it, " + ", ".join(results)


def main(argv):
    preview = "--no-preview" not in argv
    check = "--no-check" not in argv
    credits_file = "--no-credits" not in argv
    os.makedirs(MAPS_DIR, exist_ok=True)
    credits = []
    w, h, img, count = tileset.render()
    sheet = os.path.join(MAPS_DIR, "level1_tiles.png")
    png.write(sheet, w, h, img)
    print("wrote %s (%d tiles, %d x %d)" % (rel(sheet), count, w, h))
    credits.append((rel(sheet), "tools/maps/make_maps.py", "tools/maps/tileset.py"))
    if preview:
        import preview as previewer
        numbered = os.path.join(HERE, "previews", "level1_tiles_numbered.png")
        os.makedirs(os.path.dirname(numbered), exist_ok=True)
        previewer.tile_sheet(numbered)
        print("wrote %s" % rel(numbered))
        credits.append((rel(numbered), "tools/maps/make_maps.py", "tools/maps/preview.py"))
    failed = False
    for source, out_name in LEVELS:
        src = os.path.join(HERE, source)
        try:
            level = mapgen.Level(src, ROOT)
            grids = level.build()
        except mapgen.LevelError as e:
            print("error: %s" % e)
            failed = True
            continue
        out = os.path.join(MAPS_DIR, out_name)
        mapgen.write_tmx(level, grids, out, count, w, h)
        counts = {}
        for o in level.ordered_objects():
            counts[o["type"]] = counts.get(o["type"], 0) + 1
        cells = ", ".join("%s %d" % (n, len(grids[n])) for n in mapgen.LAYERS)
        print("wrote %s (%d x %d tiles; cells: %s; objects: %s; patrol nodes %d)" % (
            rel(out), level.width, level.height, cells,
            ", ".join("%s %d" % kv for kv in sorted(counts.items())), len(level.nodes)))
        credits.append((rel(out), "tools/maps/make_maps.py", "tools/maps/" + source))
        if check:
            problems, summary = routecheck.check(level, grids)
            for p in problems:
                print("  problem: %s" % p)
            failed |= bool(problems)
            print("  route: %s" % ("winnable; " + summary if not problems else "NOT winnable"))
            print("  %s" % tiled_check(out))
        if preview:
            pv = os.path.join(HERE, "previews", out_name.replace(".tmx", ".png"))
            os.makedirs(os.path.dirname(pv), exist_ok=True)
            import preview as previewer
            previewer.render(level, grids, pv)
            print("wrote %s" % rel(pv))
            credits.append((rel(pv), "tools/maps/make_maps.py", "tools/maps/preview.py"))
    if credits_file:
        with open(os.path.join(HERE, "credits.tsv"), "w", encoding="utf-8") as f:
            for row in credits:
                f.write("\t".join(row) + "\n")
        print("wrote tools/maps/credits.tsv")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
