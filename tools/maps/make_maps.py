"""Regenerates the level tile set and its numbered preview.

Usage: python3 tools/maps/make_maps.py [--no-preview] [--no-credits]

The maps themselves are edited in Tiled and checked by the game's runner:
quiverhold-sim --check-map assets/maps/level*_map.tmx
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "art"))  # the palette and the PNG writer

import png  # noqa: E402  (tools/art/png.py)
import tileset  # noqa: E402

MAPS_DIR = os.path.join(ROOT, "assets", "maps")
# The level maps are edited in Tiled; this tool only credits them.
MAPS = ("level1_map.tmx", "level2_map.tmx", "level3_map.tmx")


def rel(path):
    return os.path.relpath(path, ROOT)


def main(argv):
    preview = "--no-preview" not in argv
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
    for name in MAPS:
        credits.append((rel(os.path.join(ROOT, "assets", "maps", name)), "Tiled (edited by hand)",
                        "quiverhold-sim --check-map checks it"))
    if credits_file:
        with open(os.path.join(HERE, "credits.tsv"), "w", encoding="utf-8") as f:
            for row in credits:
                f.write("\t".join(row) + "\n")
        print("wrote tools/maps/credits.tsv")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
