"""Checks the shipped level maps and tile set against the loader's conventions, and the map tool itself."""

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
import routecheck  # noqa: E402
import tileset  # noqa: E402
import tmxmap  # noqa: E402
from palette import PALETTE  # noqa: E402

MAPS = {
    1: ("assets/maps/level1_map.tmx", "assets/images/mountains.png"),
    2: ("assets/maps/level2_map.tmx", "assets/images/backdrop_spooky.png"),
    3: ("assets/maps/level3_map.tmx", "assets/images/trees.png"),
}
OBJECT_TYPES = {"campfire", "crown", "door", "enemy", "enemy_bow", "ladder", "player", "throne", "tirefire",
                "torch", "tree", "water"}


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
                for key in ("offset", "base_offset"):
                    self.assertRegex(props[key], r"^-?\d+$")
                for key in ("gradient_1", "gradient_2"):
                    self.assertRegex(props[key], r"^#[0-9A-Fa-f]{6}$")

    def test_objects_follow_the_loader_conventions(self):
        for level, (path, _) in MAPS.items():
            with self.subTest(level=level):
                _, _, groups, _ = load_map(path)
                objs = groups["objects"]
                types = [o.get("type") for o in objs]
                self.assertTrue(set(types) <= OBJECT_TYPES, set(types) - OBJECT_TYPES)
                self.assertEqual(types.count("player"), 1)
                self.assertEqual(types.count("crown"), 1)
                self.assertGreaterEqual(types.count("throne"), 1)
                enemy_at = [i for i, t in enumerate(types) if t in ("enemy", "enemy_bow")]
                self.assertTrue(enemy_at)
                self.assertLess(types.index("player"), min(enemy_at))
                enemy_names = [objs[i].get("name") for i in enemy_at]
                self.assertTrue(all(enemy_names), "every enemy has a name")
                self.assertEqual(len(enemy_names), len(set(enemy_names)))
                named = set()
                for node in groups["nodes"]:
                    self.assertEqual(node.get("name"), "patrol")
                    prop = node.find("properties/property[@name='enemy_name']")
                    self.assertIn(prop.get("value"), enemy_names)
                    named.add(prop.get("value"))
                self.assertEqual(named, set(enemy_names), "every enemy patrols")
                for o in objs:
                    if o.get("type") == "door":
                        self.assertGreater(int(o.get("height")), 30, "a door is taller than the player")
                    if o.get("type") == "ladder":
                        self.assertGreater(int(o.get("width")), 0)
                        self.assertGreater(int(o.get("height")), 16)

    def test_every_shipped_map_passes_the_map_check(self):
        for level, (path, _) in MAPS.items():
            with self.subTest(level=level):
                problems, _, _ = routecheck.check(tmxmap.TmxMap(os.path.join(ROOT, path)))
                self.assertEqual(problems, [])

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
                        rc = make_maps.main(["--no-preview", "--no-check", "--no-credits"])
                    finally:
                        sys.stdout = old
            finally:
                make_maps.MAPS_DIR = os.path.join(ROOT, "assets", "maps")
            self.assertEqual(rc, 0)
            with open(os.path.join(tmp, "level1_tiles.png"), "rb") as a, \
                    open(os.path.join(ROOT, "assets/maps/level1_tiles.png"), "rb") as b:
                self.assertEqual(a.read(), b.read(), "the tile set is out of date: run tools/maps/make_maps.py")

    def _level(self, text):
        """A fixture map drafted from a text outline and written as a .tmx, as the checker reads maps."""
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

    def _check(self, text, edit=None):
        level, grids, path = self._level(text)
        if edit:
            with open(path, encoding="utf-8") as f:
                xml = f.read()
            with open(path, "w", encoding="utf-8") as f:
                f.write(edit(xml))
        problems, _, _ = routecheck.check(tmxmap.TmxMap(path))
        return problems

    BASE = ("size 60 30\nprop background assets/images/trees.png\nprop offset 36\nprop base_offset 80\n"
            "prop gradient_1 #F08060\nprop gradient_2 #8A2430\nsolid earth 0 25 59 29\nsolid castle 30 {top} 59 24\nplayer 2 25\nthrone 40 {top}\n"
            "crown 44 {top}\nenemy g 10 25\npatrol g 6 25\npatrol g 14 25\n")
    STAIRS = ("solid crate 22 23 29 24\nsolid crate 24 21 29 22\nsolid crate 26 19 29 20\n"
              "solid crate 28 17 29 18\n")

    def test_route_check_knows_how_high_the_player_jumps(self):
        # a jump lifts the feet about 54 px: a ledge three tiles up is reachable, four is not
        cases = [
            ("ledge of three tiles", 22, "", True),
            ("ledge of four tiles", 21, "", False),
            ("tall wall", 15, "", False),
            ("tall wall with a ladder beside it", 15, "ladder wood 29 15 25\n", True),
            ("tall wall with steps of two tiles", 15, self.STAIRS, True),
        ]
        for label, top, extra, winnable in cases:
            with self.subTest(label):
                problems = self._check(self.BASE.format(top=top) + extra)
                self.assertEqual(not problems, winnable, problems)

    def test_route_check_finds_one_way_drops(self):
        # a ladder that stops well above the floor: you can drop off its foot but never climb back
        text = self.BASE.format(top=15).replace("crown 44 15", "crown 5 25").replace("player 2 25", "player 44 15")
        problems = self._check(text + "ladder wood 29 15 18\n")
        self.assertIn("the way back from the crown to the spawn is cut off", problems)
        self.assertIn("ladder at tile 29 (rows 14 to 17): its foot is not on a floor", problems[0])

    def test_patrol_points_must_share_the_enemy_floor(self):
        problems = self._check(self.BASE.format(top=15) + "ladder wood 29 15 25\nenemy h 45 15\npatrol h 10 25\n")
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("of h is not on its walkable floor", problems[0])

    def test_props_must_stand_on_a_floor(self):
        cases = [("campfire 8 25\n", []),
                 ("campfire 8 23\n", ["campfire at (128, 352) does not stand on a floor in open space"]),
                 ("tree 28 25\n", ["tree at (448, 336) does not stand on a floor in open space"])]
        for extra, expected in cases:
            with self.subTest(extra.strip()):
                problems = self._check(self.BASE.format(top=22) + extra)
                self.assertEqual(problems, expected)

    # An upper floor (row 15) over the ground (row 25) with a ladder through a hole at tile 29.
    HOLE = BASE.format(top=25).replace("solid castle 30 25 59 24\n", "") + "solid castle 20 15 40 15\nclear 29 15 29 15\n"

    def test_ladders_that_jam_or_strand_jim_fail_the_check(self):
        def shift_ladder(dx, dy=0, dh=0):
            def edit(xml):
                return re.sub(r'type="ladder" x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)"',
                              lambda m: 'type="ladder" x="%d" y="%d" width="%s" height="%d"' % (
                                  int(m.group(1)) + dx, int(m.group(2)) + dy, m.group(3), int(m.group(4)) + dh), xml)
            return edit
        cases = [
            ("ladder through its hole", None, None),
            ("ladder drawn 6 px beside its hole", shift_ladder(6), "the climb jams under the terrain"),
            ("ladder stopping under the floor it leads to", shift_ladder(0, 24, -24),
             "Jim cannot step off at its top and is stranded there"),
            ("ladder ending above the ground", shift_ladder(0, 0, -48), "its foot is not on a floor"),
        ]
        for label, edit, needle in cases:
            with self.subTest(label):
                problems = self._check(self.HOLE + "ladder wood 29 15 25\n", edit)
                ladder = [p for p in problems if p.startswith("ladder at")]
                if needle is None:
                    self.assertEqual(ladder, [])
                else:
                    self.assertTrue(any(needle in p for p in ladder), problems)

    def test_patrols_within_sight_of_a_ladder_top_fail_the_check(self):
        # The hall ladder at tile 29 (x 464) climbs to the upper floor (row 15, tiles 20 to 55). A sword enemy
        # sees Jim 70 px away and slides 16 px past its turning points; an archer sees him 200 px away.
        hall = self.HOLE.replace("solid castle 20 15 40 15", "solid castle 20 15 55 15") + "ladder wood 29 15 25\n"
        ambush = "of u comes within"
        cases = [
            ("sword turning six tiles from the ladder", "enemy u 37 15\npatrol u 35 15\npatrol u 40 15\n", None),
            ("sword turning five tiles away, its slide within sight", "enemy u 37 15\npatrol u 34 15\npatrol u 40 15\n",
             "of u comes within 65 px of the top of the ladder at tile 29"),
            ("sword turning on the far side of the hole", "enemy u 22 15\npatrol u 21 15\npatrol u 26 15\n", ambush),
            ("sword whose start is near the ladder", "enemy u 31 15\npatrol u 37 15\npatrol u 40 15\n", ambush),
            ("sword by the ladder's foot, on the floor below", "enemy u 12 25\npatrol u 10 25\npatrol u 27 25\n", None),
            ("archer thirteen tiles away", "archer u 46 15\npatrol u 42 15\npatrol u 50 15\n", None),
            ("archer twelve tiles away", "archer u 46 15\npatrol u 41 15\npatrol u 50 15\n",
             "of u comes within 193 px of the top of the ladder at tile 29; it sees Jim 200 px away"),
        ]
        for label, extra, needle in cases:
            with self.subTest(label):
                problems = self._check(hall + extra)
                if needle is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(len(problems), 1, problems)
                    self.assertIn(needle, problems[0])

    def test_the_check_reads_what_the_editor_saves(self):
        # The editor may write fractional positions, base64 layers and typed properties.
        import base64 as b64
        def editor_style(xml):
            def encode(m):
                values = [int(v) for v in m.group(1).replace("\n", "").split(",")]
                raw = zlib.compress(struct.pack("<%dI" % len(values), *values))
                return '<data encoding="base64" compression="zlib">%s</data>' % b64.b64encode(raw).decode()
            xml = re.sub(r'<data encoding="csv">\n(.*?)\n</data>', encode, xml, flags=re.S)
            return xml.replace('name="enemy_name" value=', 'name="enemy_name" type="string" value=')
        self.assertEqual(self._check(self.BASE.format(top=22), editor_style), [])
        problems = self._check(self.BASE.format(top=22), lambda x: editor_style(x).replace('type="throne"', 'type="thorne"'))
        self.assertTrue(any("type 'thorne', which the game does not know" in p for p in problems), problems)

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
