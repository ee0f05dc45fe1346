"""Builds a level (four tile layers, objects, patrol nodes) from a readable level source and writes TMX."""

import os
import re
import shlex

import tileset
from objecttypes import SCENERY, TYPES

T = 16
LAYERS = ("back", "mid", "front", "collide")
FAMILIES = ("earth", "castle", "night", "keep", "darkwood")
SOLID_SINGLES = ("crate", "crate_dark", "stone_block")
PLANK_KINDS = {"wood": "plank", "dark": "darkplank"}
LADDER_KINDS = {"rope": "rope_ladder", "wood": "wood_ladder"}
BACK_STYLES = {
    "castle": ("castle_back", "castle_back_cracked"),
    "keep": ("keep_back", "keep_back_cracked"),
    "plank": ("plank_back", "plank_back_broken"),
    "cave": ("cave_back", "cave_back_stone"),
}
BATTLEMENTS = {"castle": "castle_battlement", "keep": "keep_battlement"}

# command -> (object type, object name); sizes and which types are scenery are the game's own table's
STANDING = {
    "player": ("player", "jim"),
    "crown": ("crown", "crown"),
    "throne": ("throne", "throne"),
    "tree": ("tree", ""),
    "campfire": ("campfire", ""),
    "tirefire": ("tirefire", ""),
}


class LevelError(Exception):
    """A level source line the tool cannot use; the message names the file and line."""


class Level:
    def __init__(self, source_path, repo_root):
        self.source_path = source_path
        self.repo_root = repo_root
        self.ids = tileset.tile_ids()
        self.width = self.height = 0
        self.name = os.path.splitext(os.path.basename(source_path))[0]
        self.properties = []
        self.backgroundcolor = None
        self.solid = {}        # (x, y) -> family or single solid tile name
        self.planks = {}       # (x, y) -> plank kind
        self.layers = {n: {} for n in ("back", "mid", "front")}
        self.objects = []      # dicts in file order (the player is moved to the front)
        self.nodes = []
        self.ladders = []      # (x, top_row, bottom_row)
        self.waters = []
        self.scatters = []
        self.reserved = set()  # cells that objects stand in: no auto decoration there
        self._line = 0
        self._read()

    # ------------------------------------------------------------ parsing
    def _fail(self, msg):
        raise LevelError("%s:%d: %s" % (self.source_path, self._line, msg))

    def _ints(self, args, n):
        if len(args) < n:
            self._fail("expected %d numbers, got %r" % (n, args))
        try:
            return [int(a) for a in args[:n]]
        except ValueError:
            self._fail("not a number in %r" % (args,))

    def _read(self):
        with open(self.source_path, encoding="utf-8") as f:
            lines = f.read().splitlines()
        for self._line, raw in enumerate(lines, 1):
            # a comment is a line starting with "#", or " # " after a command (colours keep their "#")
            line = re.sub(r"\s#\s.*$", "", raw).strip()
            if not line or line.startswith("#"):
                continue
            words = shlex.split(line)
            cmd, args = words[0], words[1:]
            if cmd in STANDING:
                self._standing(cmd, args)
                continue
            handler = getattr(self, "cmd_" + cmd, None)
            if handler is None:
                self._fail("unknown command %r" % cmd)
            handler(args)
        if not self.width:
            self._fail("no 'size' line")

    def _in(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            self._fail("cell (%d, %d) outside the %d x %d map" % (x, y, self.width, self.height))

    def _rect(self, args):
        x0, y0, x1, y1 = self._ints(args, 4)
        self._in(x0, y0)
        self._in(x1, y1)
        return range(min(x0, x1), max(x0, x1) + 1), range(min(y0, y1), max(y0, y1) + 1)

    def cmd_size(self, args):
        self.width, self.height = self._ints(args, 2)

    def cmd_prop(self, args):
        if len(args) != 2:
            self._fail("prop NAME VALUE")
        self.properties.append((args[0], args[1]))

    def cmd_backgroundcolor(self, args):
        self.backgroundcolor = args[0].lower()

    def cmd_solid(self, args):
        fam = args[0]
        if fam not in FAMILIES and fam not in SOLID_SINGLES:
            self._fail("unknown solid family %r" % fam)
        xs, ys = self._rect(args[1:])
        for y in ys:
            for x in xs:
                self.solid[(x, y)] = fam
                self.planks.pop((x, y), None)

    def cmd_clear(self, args):
        xs, ys = self._rect(args)
        for y in ys:
            for x in xs:
                self.solid.pop((x, y), None)
                self.planks.pop((x, y), None)

    def cmd_plank(self, args):
        kind = args[0]
        if kind not in PLANK_KINDS:
            self._fail("unknown plank kind %r" % kind)
        x, y, n = self._ints(args[1:], 3)
        for i in range(n):
            self._in(x + i, y)
            self.planks[(x + i, y)] = kind
            self.solid.pop((x + i, y), None)

    def cmd_back(self, args):
        style = args[0]
        xs, ys = self._rect(args[1:5])
        battlement = "battlement" in args[5:]
        for y in ys:
            for x in xs:
                if style in BACK_STYLES:
                    a, b = BACK_STYLES[style]
                    name = b if tileset._hash(x, y, 5) % 61 == 0 else a
                elif style in self.ids:
                    name = style
                else:
                    self._fail("unknown back style %r" % style)
                if battlement and y == ys[0]:
                    name = BATTLEMENTS[style]
                self.layers["back"][(x, y)] = name

    def _place(self, layer, name, x, y):
        if name not in self.ids:
            self._fail("unknown tile %r" % name)
        self._in(x, y)
        self.layers[layer][(x, y)] = name

    def cmd_mid(self, args):
        x, y = self._ints(args[1:], 2)
        self._place("mid", args[0], x, y)

    def cmd_front(self, args):
        x, y = self._ints(args[1:], 2)
        self._place("front", args[0], x, y)

    def cmd_backtile(self, args):
        x, y = self._ints(args[1:], 2)
        self._place("back", args[0], x, y)

    def _column(self, layer, prefix, x, y, n):
        for i in range(n):
            part = "T" if i == 0 else ("B" if i == n - 1 else "M")
            self._place(layer, "%s_%s" % (prefix, part), x, y + i)

    def cmd_window(self, args):
        kind = args[0]
        x, y = self._ints(args[1:], 2)
        self._place("mid", "window_%s_T" % kind, x, y)
        self._place("mid", "window_%s_B" % kind, x, y + 1)

    def cmd_banner(self, args):
        colour = args[0]
        x, y, n = self._ints(args[1:], 3)
        self._column("mid", "banner_" + colour, x, y, max(n, 2))

    def cmd_chain(self, args):
        x, y, n = self._ints(args, 3)
        self._column("mid", "chain", x, y, max(n, 2))

    def cmd_vine(self, args):
        x, y, n = self._ints(args, 3)
        self._column("front", "vine", x, y, max(n, 2))

    def cmd_root(self, args):
        x, y, n = self._ints(args, 3)
        self._column("mid", "root", x, y, max(n, 2))

    def cmd_pillar(self, args):
        x, y, n = self._ints(args, 3)
        self._column("back", "pillar", x, y, max(n, 2))

    def cmd_trunk(self, args):
        x, y, n = self._ints(args, 3)
        for i in range(n):
            name = "dead_trunk_branch" if tileset._hash(x, y + i, 9) % 4 == 0 and i > 1 else "dead_trunk"
            self._place("back", "dead_trunk_top" if i == 0 else name, x, y + i)

    def cmd_ladder(self, args):
        """ladder KIND X TOP BOTTOM: TOP is the floor row reached at the top, BOTTOM the floor row at the foot."""
        kind = args[0]
        if kind not in LADDER_KINDS:
            self._fail("unknown ladder kind %r" % kind)
        x, top, bottom = self._ints(args[1:], 3)
        if bottom <= top:
            self._fail("ladder foot row %d must be below its top row %d" % (bottom, top))
        self._in(x, top - 1)
        self._in(x, bottom)
        self.ladders.append((x, top, bottom, kind, self._line))

    def cmd_water(self, args):
        xs, ys = self._rect(args[1:5])
        night = args[0] == "night"
        for y in ys:
            for x in xs:
                top = y == ys[0]
                name = ("water_night" if night else "water") + ("_top" if top else "")
                self.layers["front"][(x, y)] = name
        self.waters.append((xs[0], ys[0], len(xs), len(ys)))

    def cmd_scatter(self, args):
        """scatter FAMILY x0 x1 PERCENT name name ...: decoration on the open tops of a terrain family."""
        fam = args[0]
        x0, x1, pct = self._ints(args[1:], 3)
        names = args[4:]
        for n in names:
            if n not in self.ids:
                self._fail("unknown tile %r" % n)
        self.scatters.append((fam, x0, x1, pct, names))

    # objects: x in tiles, FLOOR = the solid row the thing stands on
    def _obj(self, type_, name, x, y, w, h, props=None):
        self.objects.append({"type": type_, "name": name, "x": x, "y": y, "w": w, "h": h,
                             "props": props or [], "line": self._line})

    def _reserve(self, tx, floor, w_px, h_px):
        for cy in range(floor - (h_px + 15) // 16, floor):
            for cx in range(tx, tx + (w_px + 15) // 16):
                self.reserved.add((cx, cy))

    def _standing(self, kind, args):
        """An object standing on FLOOR with its bottom edge on the floor's top (x in tiles)."""
        type_, name = STANDING[kind]
        x, floor = self._ints(args, 2)
        w, h = TYPES[type_]["size"]
        self._obj(type_, name, x * T, floor * T - h, w, h)
        self._reserve(x, floor, w, min(h, 32))

    def cmd_door(self, args):
        x, floor = self._ints(args, 2)
        tiles = int(args[2]) if len(args) > 2 else 3
        w = TYPES["door"]["size"][0]
        self._obj("door", "", x * T, floor * T - tiles * T, w, tiles * T)
        self._reserve(x, floor, 16, tiles * T)

    def cmd_torch(self, args):
        x, y = self._ints(args, 2)
        self._obj("torch", "", x * T, y * T, *TYPES["torch"]["size"])
        self.layers["mid"][(x, y + 1)] = "torch_bracket"

    def _enemy(self, type_, args):
        if len(args) < 3:
            self._fail("%s NAME X FLOOR" % type_)
        name = args[0]
        x, floor = self._ints(args[1:], 2)
        if any(o["name"] == name for o in self.objects if o["type"] in ("enemy", "enemy_bow")):
            self._fail("enemy name %r used twice" % name)
        w, h = TYPES["enemy"]["size"]
        # The body appears 40 px above the object's y; 2 px above the floor it drops a few pixels to land.
        self._obj(type_, name, x * T + 1, floor * T - 2, w, h)
        self._reserve(x, floor, 16, 32)

    def cmd_enemy(self, args):
        self._enemy("enemy", args)

    def cmd_archer(self, args):
        self._enemy("enemy_bow", args)

    def cmd_patrol(self, args):
        name = args[0]
        x, floor = self._ints(args[1:], 2)
        self.nodes.append({"name": "patrol", "enemy": name, "x": x * T + 1, "y": floor * T - 2, "line": self._line})

    # ------------------------------------------------------------ building the layers
    def is_solid(self, x, y):
        return (x, y) in self.solid or (x, y) in self.planks

    def collide_grid(self):
        grid = {}
        for (x, y), fam in self.solid.items():
            if fam in SOLID_SINGLES:
                grid[(x, y)] = fam
                continue
            mask = 0
            for bit, (dx, dy) in ((1, (0, -1)), (2, (1, 0)), (4, (0, 1)), (8, (-1, 0))):
                nx, ny = x + dx, y + dy
                inside = 0 <= nx < self.width and 0 <= ny < self.height
                if inside and (nx, ny) not in self.solid:
                    mask |= bit
            grid[(x, y)] = self._variant(fam, mask, x, y)
        for (x, y), kind in self.planks.items():
            left = self.planks.get((x - 1, y)) == kind
            right = self.planks.get((x + 1, y)) == kind
            part = "M" if left and right else ("R" if left else ("L" if right else "S"))
            grid[(x, y)] = "%s_%s" % (PLANK_KINDS[kind], part)
        return grid

    def _variant(self, fam, mask, x, y):
        """The plain edge tile, or for inner cells a deeper or varied one so big areas do not repeat."""
        h = tileset._hash(x, y, 77)
        if mask == 0:
            depth = 0
            while self.solid.get((x, y - depth - 1)) == fam and depth < 4:
                depth += 1
            if fam in ("earth", "night") and depth >= 3:
                if depth == 3:
                    return fam + "_fade"
                pick = h % 13
                return fam + ("_deep_stone" if pick == 0 else "_deep_root" if pick == 1 else "_deep")
            if h % 6 == 0 and fam + "_var" in self.ids:
                return fam + "_var"
        if mask == tileset.OPEN_UP and fam in ("earth", "night") and h % 7 == 0:
            return fam + "_bloom"
        return "%s_%d" % (fam, mask)

    def build(self):
        """Fills in ladders, scattered decoration and the tile grids; returns {layer: {cell: name}}."""
        for x, top, bottom, kind, line in self.ladders:
            self._line = line
            for y in range(top - 1, bottom):
                if self.is_solid(x, y):
                    self._fail("ladder column %d is blocked by terrain at row %d" % (x, y))
            prefix = LADDER_KINDS[kind]
            for y in range(top - 1, bottom):
                part = "T" if y == top - 1 else ("B" if y == bottom - 1 else "M")
                self.layers["mid"][(x, y)] = "%s_%s" % (prefix, part)
                self.reserved.add((x, y))
        for fam, x0, x1, pct, names in self.scatters:
            for (x, y), f in sorted(self.solid.items()):
                if f != fam or not (x0 <= x <= x1) or y == 0:
                    continue
                cell = (x, y - 1)
                if self.is_solid(*cell) or cell in self.reserved or cell in self.layers["front"]:
                    continue
                h = tileset._hash(x, y, 1234)
                if h % 100 < pct:
                    self.layers["front"][cell] = names[(h >> 8) % len(names)]
        grids = {n: dict(self.layers[n]) for n in ("back", "mid", "front")}
        grids["collide"] = self.collide_grid()
        # decoration that ended up inside solid terrain could never be seen
        for n in ("mid", "front"):
            for cell in [c for c in grids[n] if c in grids["collide"]]:
                del grids[n][cell]
        return grids

    def ladder_rects(self):
        """Ladder rectangles in pixels: from one tile above the top floor down to the foot's floor."""
        return [(x * T, (top - 1) * T, T, (bottom - top + 1) * T) for x, top, bottom, _, _ in self.ladders]

    def ordered_objects(self):
        # scenery first, so Jim and everyone after him draw in front of it; the player before the enemies
        scenery = [o for o in self.objects if o["type"] in SCENERY]
        players = [o for o in self.objects if o["type"] == "player"]
        others = [o for o in self.objects if o["type"] != "player" and o["type"] not in SCENERY]
        ladders = [{"type": "ladder", "name": "", "x": x, "y": y, "w": w, "h": h, "props": []}
                   for x, y, w, h in self.ladder_rects()]
        waters = [{"type": "water", "name": "", "x": x * T, "y": y * T, "w": w * T, "h": h * T, "props": []}
                  for x, y, w, h in self.waters]
        return scenery + players + others + ladders + waters



def _xml_attr(s):
    return (str(s).replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;").replace(">", "&gt;"))


def write_tmx(level, grids, path, tile_count, sheet_w, sheet_h, tileset_name="level1_tiles"):
    """Writes the map as the editor's 1.8 writes it: embedded tile set, CSV layers, two object layers."""
    ids = level.ids
    objects = level.ordered_objects()
    next_id = 1
    out = ['<?xml version="1.0" encoding="UTF-8"?>']
    n_objects = len(objects) + len(level.nodes)
    bg = ' backgroundcolor="%s"' % level.backgroundcolor if level.backgroundcolor else ""
    out.append('<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
               'width="%d" height="%d" tilewidth="16" tileheight="16" infinite="0"%s nextlayerid="7" '
               'nextobjectid="%d">' % (level.width, level.height, bg, n_objects + 1))
    out.append(' <properties>')
    for k, v in sorted(level.properties):  # the editor keeps properties sorted by name
        out.append('  <property name="%s" value="%s"/>' % (_xml_attr(k), _xml_attr(v)))
    out.append(' </properties>')
    out.append(' <tileset firstgid="1" name="%s" tilewidth="16" tileheight="16" tilecount="%d" columns="16">'
               % (tileset_name, tile_count))
    out.append('  <image source="level1_tiles.png" width="%d" height="%d"/>' % (sheet_w, sheet_h))
    out.append(' </tileset>')
    for layer_id, name in enumerate(LAYERS, 1):
        grid = grids[name]
        out.append(' <layer id="%d" name="%s" width="%d" height="%d">' % (layer_id, name, level.width, level.height))
        out.append('  <data encoding="csv">')
        rows = []
        for y in range(level.height):
            rows.append(",".join(str(ids[grid[(x, y)]]) if (x, y) in grid else "0" for x in range(level.width)))
        out.append(",\n".join(rows))
        out.append('</data>')
        out.append(' </layer>')
    out.append(' <objectgroup id="5" name="objects">')
    for o in objects:
        attrs = ' id="%d"' % next_id
        if o["name"]:
            attrs += ' name="%s"' % _xml_attr(o["name"])
        attrs += ' type="%s" x="%d" y="%d"' % (o["type"], o["x"], o["y"])
        if o["w"] or o["h"]:
            attrs += ' width="%d" height="%d"' % (o["w"], o["h"])
        out.append('  <object%s/>' % attrs)
        next_id += 1
    out.append(' </objectgroup>')
    out.append(' <objectgroup id="6" name="nodes">')
    for n in level.nodes:
        out.append('  <object id="%d" name="patrol" x="%d" y="%d">' % (next_id, n["x"], n["y"]))
        out.append('   <properties>')
        out.append('    <property name="enemy_name" value="%s"/>' % _xml_attr(n["enemy"]))
        out.append('   </properties>')
        out.append('   <point/>')
        out.append('  </object>')
        next_id += 1
    out.append(' </objectgroup>')
    out.append('</map>')
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")
