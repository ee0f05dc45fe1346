"""The shipped maps and tile set as the editor and the art rules see them, and the map tools themselves.

The game's own rules for a map are checked by `quiverhold-sim --check-map` (tests/maps).
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "art"))  # the palette and the PNG writer

import mapgen  # noqa: E402
import tileset  # noqa: E402
from palette import PALETTE  # noqa: E402

MAPS = {
    1: ("assets/maps/level1_map.tmx", "assets/images/mountains.png"),
    2: ("assets/maps/level2_map.tmx", "assets/images/backdrop_spooky.png"),
    3: ("assets/maps/level3_map.tmx", "assets/images/trees.png"),
}


def read_png_rgba(path):
    """Decodes an 8-bit RGBA, non-interlaced PNG (what the map tool writes) into rows of pixels."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert (depth, ctype) == (8, 6), "not 8-bit RGBA"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride, rows, prev = w * 4, [], bytearray(w * 4)
    for y in range(h):
        ft, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if ft == 1:
                line[i] = (line[i] + a) & 255
            elif ft == 2:
                line[i] = (line[i] + b) & 255
            elif ft == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ft == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else (b if pb <= pc else c))) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, rows


def load_map(path):
    root = ET.parse(os.path.join(ROOT, path)).getroot()
    layers = {}
    for layer in root.findall("layer"):
        text = layer.find("data").text.strip()
        rows = text.split("\n")
        layers[layer.get("name")] = [[int(v) for v in r.rstrip(",").split(",")] for r in rows]
    groups = {g.get("name"): g.findall("object") for g in root.findall("objectgroup")}
    props = {p.get("name"): p.get("value") for p in root.find("properties").findall("property")}
    return root, layers, groups, props


class ShippedMapsTest(unittest.TestCase):
    def test_layers_properties_and_tileset(self):
        count = len(tileset.tile_list())
        for level, (path, backdrop) in MAPS.items():
            with self.subTest(level=level):
                root, layers, groups, props = load_map(path)
                self.assertEqual(root.get("orientation"), "orthogonal")
                self.assertEqual((root.get("tilewidth"), root.get("tileheight")), ("16", "16"))
                self.assertRegex(root.get("backgroundcolor"), r"^#[0-9a-f]{6}$")
                names = [e.get("name") for e in root if e.tag in ("layer", "objectgroup")]
                self.assertEqual(names, ["back", "mid", "front", "collide", "objects", "nodes"])
                w, h = int(root.get("width")), int(root.get("height"))
                self.assertGreater(w * 16, 800)
                self.assertGreater(h * 16, 600)
                for name, rows in layers.items():
                    self.assertEqual(len(rows), h, name)
                    self.assertTrue(all(len(r) == w for r in rows), name)
                    cells = [v for r in rows for v in r]
                    self.assertTrue(any(cells), "%s is empty" % name)
                    self.assertLessEqual(max(cells), count, name)
                ts = root.find("tileset")
                self.assertEqual(ts.get("firstgid"), "1")
                self.assertEqual(ts.find("image").get("source"), "level1_tiles.png")
                self.assertEqual(props["background"], backdrop)
                # Typed, so the editor offers a number field and a colour picker.
                types = {p.get("name"): p.get("type") for p in root.find("properties").findall("property")}
                self.assertEqual(types, {"background": None, "offset": "int", "base_offset": "int",
                                         "gradient_1": "color", "gradient_2": "color"})

    @unittest.skipUnless(shutil.which("tiled"), "the Tiled editor is not installed")
    def test_the_editor_saves_every_shipped_map_back_unchanged(self):
        # What a designer's save writes is what the checks and the game were shown.
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        for level, (path, _) in MAPS.items():
            with self.subTest(level=level):
                src = os.path.join(ROOT, path)
                out = os.path.join(os.path.dirname(src), ".editor_check_%d.tmx" % level)
                self.addCleanup(lambda p=out: os.path.exists(p) and os.unlink(p))
                res = subprocess.run(["tiled", "--export-map", "tmx", src, out], env=env, capture_output=True,
                                     text=True, timeout=120)
                self.assertEqual(res.returncode, 0, res.stderr)
                with open(src, "rb") as a, open(out, "rb") as b:
                    self.assertEqual(a.read(), b.read())

    def test_tile_sheet_uses_only_the_palette(self):
        w, h, rows = read_png_rgba(os.path.join(ROOT, "assets/maps/level1_tiles.png"))
        self.assertEqual(w, 256)
        self.assertEqual(h % 16, 0)
        allowed = {((v >> 16) & 255, (v >> 8) & 255, v & 255) for v in PALETTE.values()}
        seen = set()
        for row in rows:
            for x in range(w):
                r, g, b, a = row[x * 4:x * 4 + 4]
                self.assertIn(a, (0, 255))
                if a:
                    seen.add((r, g, b))
        self.assertTrue(seen <= allowed, seen - allowed)


class MapToolTest(unittest.TestCase):
    def test_regeneration_reproduces_the_committed_tile_set(self):
        import make_maps
        with tempfile.TemporaryDirectory() as tmp:
            make_maps.MAPS_DIR = tmp
            try:
                with open(os.devnull, "w") as null:
                    old, sys.stdout = sys.stdout, null
                    try:
                        rc = make_maps.main(["--no-preview", "--no-credits"])
                    finally:
                        sys.stdout = old
            finally:
                make_maps.MAPS_DIR = os.path.join(ROOT, "assets", "maps")
            self.assertEqual(rc, 0)
            with open(os.path.join(tmp, "level1_tiles.png"), "rb") as a, \
                    open(os.path.join(ROOT, "assets/maps/level1_tiles.png"), "rb") as b:
                self.assertEqual(a.read(), b.read(), "the tile set is out of date: run tools/maps/make_maps.py")

    def _level(self, text):
        """A level drafted from a text outline, as a designer starts a new map."""
        f = tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False)
        f.write(text)
        f.close()
        self.addCleanup(os.unlink, f.name)
        level = mapgen.Level(f.name, ROOT)
        grids = level.build()
        out = f.name[:-4] + ".tmx"
        mapgen.write_tmx(level, grids, out, len(tileset.tile_list()), 256, 208)
        self.addCleanup(os.unlink, out)
        return level, grids, out

    def test_drafted_objects_take_the_games_sizes_and_order(self):
        # The sizes are the game's table's (a door is 24 x 48), scenery comes before the player.
        _, _, path = self._level("size 20 10\nsolid earth 0 8 19 9\nplayer 2 8\ndoor 10 8\ntree 14 8\n")
        objs = ET.parse(path).getroot().find("objectgroup").findall("object")
        self.assertEqual([o.get("type") for o in objs], ["tree", "player", "door"])
        self.assertEqual((objs[2].get("width"), objs[2].get("height")), ("24", "48"))
        self.assertEqual((objs[1].get("width"), objs[1].get("height")), ("44", "32"))

    def test_bad_source_lines_name_the_file_and_line(self):
        for text, needle in (("size 10 10\nsolid lava 0 0 1 1\n", "unknown solid family"),
                             ("size 10 10\nsolid earth 0 0 20 1\n", "outside the 10 x 10 map"),
                             ("size 10 10\nfly 1 2\n", "unknown command"),
                             ("size 10 10\nsolid earth 0 5 9 5\nladder wood 3 2 8\n", "blocked by terrain")):
            with self.subTest(needle):
                with self.assertRaisesRegex(mapgen.LevelError, r"\.txt:\d+: .*" + re.escape(needle)):
                    self._level(text)

    def test_terrain_edges_follow_the_neighbours(self):
        level, grids, _ = self._level("size 8 12\nsolid earth 1 2 5 10\n")
        ids = tileset.tile_ids()
        c = grids["collide"]
        self.assertEqual(c[(1, 2)], "earth_%d" % (tileset.OPEN_UP | tileset.OPEN_LEFT))
        self.assertEqual(c[(5, 10)], "earth_%d" % (tileset.OPEN_DOWN | tileset.OPEN_RIGHT))
        self.assertIn(c[(3, 4)], ("earth_0", "earth_var"))
        self.assertEqual(c[(3, 5)], "earth_fade", "three tiles below the grass the soil starts to darken")
        self.assertTrue(all(c[(3, y)].startswith("earth_deep") for y in range(6, 10)))
        self.assertEqual(ids["earth_0"], 1)


if __name__ == "__main__":
    unittest.main()
