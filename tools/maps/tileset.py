"""Draws the shared 16 x 16 level tile set in the project palette and names every tile."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
from palette import PALETTE  # noqa: E402  (the art tools own the palette; we only read it)

T = 16
COLUMNS = 16

# Edge mask of a terrain tile: which neighbours are open (not the same solid family).
OPEN_UP, OPEN_RIGHT, OPEN_DOWN, OPEN_LEFT = 1, 2, 4, 8

BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def _hash(*values):
    """A small stable hash so texture speckles are the same on every run."""
    h = 2166136261
    for v in values:
        h = ((h ^ (v & 0xFFFFFFFF)) * 16777619) & 0xFFFFFFFF
    h ^= h >> 13
    h = (h * 0x5BD1E995) & 0xFFFFFFFF
    return h ^ (h >> 15)


class Tile:
    """A 16 x 16 grid of palette names (None is transparent)."""

    def __init__(self, fill=None):
        self.px = [[fill] * T for _ in range(T)]

    def set(self, x, y, c):
        if 0 <= x < T and 0 <= y < T:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x] if 0 <= x < T and 0 <= y < T else None

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(T, y1 + 1)):
            for x in range(max(0, x0), min(T, x1 + 1)):
                self.px[y][x] = c

    def hline(self, x0, x1, y, c):
        self.rect(x0, y, x1, y, c)

    def vline(self, x, y0, y1, c):
        self.rect(x, y0, x, y1, c)

    def dither(self, x0, y0, x1, y1, c, level):
        """Ordered dither: paints `c` over roughly level/16 of the rectangle."""
        for y in range(max(0, y0), min(T, y1 + 1)):
            for x in range(max(0, x0), min(T, x1 + 1)):
                if BAYER4[y & 3][x & 3] < level:
                    self.px[y][x] = c

    def over(self, other):
        for y in range(T):
            for x in range(T):
                if other.px[y][x] is not None:
                    self.px[y][x] = other.px[y][x]
        return self

    def outline(self, c, only_empty=True):
        """A 1-pixel outline around the opaque pixels (sprites of decoration read against any wall)."""
        add = []
        for y in range(T):
            for x in range(T):
                if self.px[y][x] is None:
                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                        n = self.get(x + dx, y + dy)
                        if n is not None and n != c:
                            add.append((x, y))
                            break
        for x, y in add:
            self.px[y][x] = c
        return self


# ---------------------------------------------------------------- terrain families

def _soil(t, seed, base, spot_dark, spot_light, modulus, lights, strokes):
    """Soil texture: scattered dark and light specks and short dark strokes, as packed earth reads."""
    t.rect(0, 0, 15, 15, base)
    for y in range(T):
        for x in range(T):
            h = _hash(seed, x, y) % modulus
            if h < 5:
                t.set(x, y, spot_dark)
            elif h < 5 + lights:
                t.set(x, y, spot_light)
    for i in range(strokes):
        sx = 1 + _hash(seed, 40, i) % 12
        sy = 2 + _hash(seed, 41, i) % 12
        t.hline(sx, sx + 2, sy, spot_dark)


def _earth_fill(t, seed, base, spot_dark, spot_light, pebble):
    _soil(t, seed, base, spot_dark, spot_light, 113, 1, 3)
    # one pebble, kept off the tile border
    px = 3 + _hash(seed, 50) % 8
    py = 4 + _hash(seed, 60) % 8
    t.rect(px, py, px + 2, py + 1, pebble[1])
    t.hline(px, px + 1, py, pebble[2])
    t.hline(px, px + 2, py + 2, pebble[0])


def _earth_tile(mask, seed, colours):
    base, dark, light, edge, pebble, grass, ink = colours
    t = Tile()
    _earth_fill(t, seed, base, dark, light, pebble)
    if mask & OPEN_LEFT:
        t.vline(0, 0, 15, edge)
        t.dither(1, 0, 1, 15, light, 8)
    if mask & OPEN_RIGHT:
        t.vline(15, 0, 15, ink)
        t.vline(14, 0, 15, edge)
    if mask & OPEN_DOWN:
        t.hline(0, 15, 15, ink)
        t.hline(0, 15, 14, edge)
        t.dither(0, 13, 15, 13, edge, 8)
        if mask & OPEN_LEFT:
            t.set(0, 15, None)
            t.set(0, 14, ink)
        if mask & OPEN_RIGHT:
            t.set(15, 15, None)
            t.set(15, 14, ink)
    if mask & OPEN_UP:
        g0, g1, g2, g3 = grass
        # grass cap with a ragged lower edge, lit on top
        for x in range(T):
            depth = 4 + (_hash(seed, x, 7) % 3)
            t.vline(x, 0, depth, g1)
            t.set(x, depth + 1, g0)
            t.set(x, 1, g2)
        t.hline(0, 15, 0, g3)
        for x in (2, 7, 11, 14):
            t.set(x, 2, g3)
        t.dither(0, 3, 15, 3, g2, 4)
        if mask & OPEN_LEFT:
            t.set(0, 0, None)
            t.set(1, 0, g2)
            t.vline(0, 1, 5, g0)
        if mask & OPEN_RIGHT:
            t.set(15, 0, None)
            t.set(14, 0, g2)
            t.vline(15, 1, 6, ink)
    return t


def _brick_tile(mask, seed, colours, block=False):
    """Bricks in 4-pixel courses, joints staggered so any two tiles line up."""
    mortar, dark, base, light, top, ink = colours
    t = Tile(mortar)
    courses = 2 if block else 4
    ch = T // courses
    for c in range(courses):
        y0 = c * ch
        joints = (0, 8) if c % 2 == 0 else (4, 12)
        if block:
            joints = (0,) if c % 2 == 0 else (8,)
        edges = sorted(joints) + [sorted(joints)[0] + 16]
        for i in range(len(edges) - 1):
            x0, x1 = edges[i] + 1, edges[i + 1] - 1
            shade = base
            if _hash(seed, c, edges[i] % 16) % 5 == 0:
                shade = dark
            for x in range(x0, x1 + 1):
                xx = x % 16
                t.vline(xx, y0, y0 + ch - 2, shade)
                t.set(xx, y0, light if shade == base else base)
                t.set(xx, y0 + ch - 2, dark)
            t.vline(x0 % 16, y0, y0 + ch - 2, light if shade == base else base)
            if _hash(seed, c, i, 3) % 3 == 0:  # a chip in the face
                t.set((x0 + 2) % 16, y0 + 1, dark)
    if mask & OPEN_UP:
        t.hline(0, 15, 0, top)
        t.hline(0, 15, 1, light)
    if mask & OPEN_LEFT:
        t.vline(0, 0, 15, light)
    if mask & OPEN_RIGHT:
        t.vline(15, 0, 15, ink)
    if mask & OPEN_DOWN:
        t.hline(0, 15, 15, ink)
        t.dither(0, 14, 15, 14, mortar, 8)
    return t


def _plank_block_tile(mask, seed, colours):
    """Dark timber: vertical boards with grain and pegs, for the haunted wood's huts and stairs."""
    ink, dark, base, light = colours
    t = Tile(base)
    for b in range(4):
        x0 = b * 4
        t.vline(x0, 0, 15, dark)
        t.vline(x0 + 1, 0, 15, light if b % 2 == 0 else base)
        for y in range(T):
            if _hash(seed, b, y) % 7 == 0:
                t.set(x0 + 2, y, dark)
        knot = _hash(seed, b, 99) % 12 + 2
        if b % 2:
            t.set(x0 + 2, knot, ink)
    # cross batten through the middle
    t.hline(0, 15, 6, light)
    t.hline(0, 15, 7, base)
    t.hline(0, 15, 8, dark)
    for x in (2, 10):
        t.set(x, 7, ink)
    if mask & OPEN_UP:
        t.hline(0, 15, 0, light)
        t.hline(0, 15, 1, base)
    if mask & OPEN_LEFT:
        t.vline(0, 0, 15, light)
    if mask & OPEN_RIGHT:
        t.vline(15, 0, 15, ink)
    if mask & OPEN_DOWN:
        t.hline(0, 15, 15, ink)
    return t


EARTH = ("wood2", "wood1", "wood3", "wood1", ("stone0", "stone1", "stone2"), ("green1", "green2", "green3", "green3"), "wood0")
NIGHT_EARTH = ("wood0", "shadow", "wood1", "shadow", ("ink", "stone0", "stone1"), ("green0", "green1", "blue1", "blue2"), "ink")
CASTLE = ("stone0", "stone1", "stone2", "stone3", "stone4", "ink")
KEEP = ("stone0", "stone1", "stone2", "skin1", "gold2", "ink")
DARKWOOD = ("ink", "wood0", "wood1", "violet0")


def _grass_colours(c):
    base, dark, light, edge, pebble, grass, ink = c
    g = list(grass)
    # order of the cap: darkest fringe, body, highlight, top line
    return base, dark, light, edge, pebble, (g[0], g[1], g[2], g[3]), ink


# ---------------------------------------------------------------- platforms and beams

def _plank(part, colours):
    ink, dark, base, light = colours
    t = Tile()
    t.rect(0, 1, 15, 6, base)
    t.hline(0, 15, 1, light)
    t.hline(0, 15, 6, dark)
    t.hline(0, 15, 7, ink)
    t.hline(0, 15, 0, ink)
    for x in (5, 12):
        t.vline(x, 2, 5, dark)
    t.set(3, 3, dark)
    t.set(9, 4, light)
    # iron nails and the support brackets below
    t.set(2, 2, "stone3")
    t.set(13, 2, "stone3")
    if part in ("L", "S"):
        t.vline(0, 0, 7, ink)
        t.set(1, 1, base)
    if part in ("R", "S"):
        t.vline(15, 0, 7, ink)
    if part in ("L", "M", "R", "S"):
        # a diagonal strut under each plank
        bx = 3 if part != "R" else 10
        for i in range(6):
            t.set(bx + i, 8 + i, dark)
            t.set(bx + i + 1, 8 + i, base)
        t.outline(ink)
    return t


def _beam_h(colours):
    ink, dark, base, light = colours
    t = Tile()
    t.rect(0, 5, 15, 10, base)
    t.hline(0, 15, 5, light)
    t.hline(0, 15, 10, dark)
    t.hline(0, 15, 4, ink)
    t.hline(0, 15, 11, ink)
    for x in (3, 11):
        t.set(x, 7, ink)
        t.set(x, 8, dark)
    t.hline(6, 9, 7, dark)
    return t


def _post(part, colours):
    ink, dark, base, light = colours
    t = Tile()
    t.rect(5, 0, 10, 15, base)
    t.vline(5, 0, 15, light)
    t.vline(10, 0, 15, dark)
    t.vline(4, 0, 15, ink)
    t.vline(11, 0, 15, ink)
    t.vline(7, 2, 6, dark)
    t.vline(8, 9, 13, dark)
    if part == "T":
        t.rect(3, 0, 12, 2, base)
        t.hline(3, 12, 0, light)
        t.hline(3, 12, 3, ink)
        t.vline(3, 0, 2, ink)
        t.vline(12, 0, 2, ink)
    if part == "B":
        t.rect(3, 13, 12, 15, dark)
        t.hline(3, 12, 13, base)
        t.vline(3, 13, 15, ink)
        t.vline(12, 13, 15, ink)
    return t


def _crate(colours):
    ink, dark, base, light = colours
    t = Tile(base)
    t.rect(0, 0, 15, 15, ink)
    t.rect(1, 1, 14, 14, base)
    t.rect(1, 1, 14, 2, light)
    t.rect(1, 13, 14, 14, dark)
    t.rect(1, 1, 2, 14, light)
    t.rect(13, 1, 14, 14, dark)
    for i in range(3, 13):
        t.set(i, i, dark)
        t.set(i + 1, i, light)
    t.set(2, 2, "stone3")
    t.set(13, 2, "stone3")
    t.set(2, 13, "stone2")
    t.set(13, 13, "stone2")
    return t


def _stone_block():
    t = _brick_tile(OPEN_UP | OPEN_LEFT | OPEN_RIGHT | OPEN_DOWN, 77, CASTLE, block=True)
    return t


# ---------------------------------------------------------------- ladders, roots, chains

def _rope_ladder(part):
    t = Tile()
    for rx in (2, 13):
        for y in range(T):
            c = "wood3" if (y + rx) % 3 else "wood2"
            t.set(rx, y, c)
            t.set(rx + 1, y, "wood1")
    for ry in (3, 11):
        t.rect(2, ry, 14, ry + 1, "wood2")
        t.hline(2, 14, ry, "wood3")
        t.hline(2, 14, ry + 2, "wood0")
        # rope lashings at the ends of each rung
        t.set(2, ry + 1, "gold1")
        t.set(14, ry + 1, "gold1")
    if part == "T":
        t.rect(0, 0, 15, 1, None)
        for rx in (2, 13):
            t.set(rx, 0, "gold1")
            t.set(rx + 1, 0, "gold1")
            t.set(rx - 1 if rx == 2 else rx + 2, 1, "gold0")
    if part == "B":
        for rx in (2, 13):
            t.set(rx, 15, "gold0")
            t.set(rx + 1, 15, "gold0")
    return t.outline("ink")


def _wood_ladder(part):
    t = Tile()
    for rx in (2, 12):
        t.vline(rx, 0, 15, "wood2")
        t.vline(rx + 1, 0, 15, "wood1")
        t.set(rx, 5, "wood3")
        t.set(rx, 12, "wood3")
    for ry in (2, 7, 12):
        t.hline(4, 11, ry, "wood3")
        t.hline(4, 11, ry + 1, "wood1")
    if part == "T":
        t.rect(2, 0, 13, 0, None)
        t.set(2, 0, "wood3")
        t.set(12, 0, "wood3")
    if part == "B":
        t.set(3, 15, "wood0")
        t.set(13, 15, "wood0")
    return t.outline("ink")


def _root(part):
    t = Tile()
    if part == "T":
        xs = [7, 7, 6, 6, 6, 7, 7, 8, 8, 8, 7, 7, 6, 6, 7, 7]
        width = [5, 5, 4, 4, 4, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3]
    elif part == "M":
        xs = [7, 7, 7, 8, 8, 8, 8, 7, 7, 6, 6, 6, 6, 7, 7, 7]
        width = [3] * 16
    else:
        xs = [7, 7, 7, 8, 8, 8, 7, 7, 6, 6, 6, 6, 7, 7, 7, 7]
        width = [3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 1, 1, 1, 1, 0, 0]
    for y in range(T):
        w = width[y]
        if w <= 0:
            continue
        x0 = xs[y] - w // 2
        t.hline(x0, x0 + w - 1, y, "wood1")
        t.set(x0, y, "wood2")
    if part == "M":
        t.hline(8, 11, 5, "wood1")
        t.set(12, 6, "wood1")
        t.set(12, 7, "wood0")
    if part == "T":
        t.hline(2, 13, 0, "wood1")
        t.hline(3, 12, 1, "wood1")
        t.set(2, 1, "wood0")
    return t.outline("ink")


def _root_across():
    t = Tile()
    ys = [7, 7, 6, 6, 6, 7, 8, 8, 8, 9, 9, 8, 8, 7, 7, 7]
    for x in range(T):
        t.vline(x, ys[x], ys[x] + 2, "wood1")
        t.set(x, ys[x], "wood2")
    t.vline(5, 9, 12, "wood1")
    t.set(5, 13, "wood0")
    t.vline(11, 4, 7, "wood1")
    return t.outline("ink")


def _root_knot():
    t = Tile()
    t.rect(4, 4, 11, 11, "wood1")
    t.rect(5, 5, 9, 7, "wood2")
    t.rect(7, 8, 9, 9, "wood0")
    t.hline(0, 15, 7, "wood1")
    t.vline(7, 0, 15, "wood1")
    t.set(6, 6, "wood3")
    return t.outline("ink")


def _chain(part):
    t = Tile()
    for i, y in enumerate(range(0, T, 4)):
        if i % 2 == 0:
            t.rect(6, y, 9, y + 3, "stone2")
            t.rect(7, y + 1, 8, y + 2, None)
            t.set(6, y, "stone3")
        else:
            t.vline(7, y, y + 3, "stone2")
            t.vline(8, y, y + 3, "stone1")
    if part == "T":
        t.rect(3, 0, 12, 1, "stone1")
        t.hline(3, 12, 0, "stone3")
    if part == "B":
        t.rect(6, 12, 9, 15, None)
        t.vline(7, 12, 14, "stone2")
        t.set(8, 15, "stone2")
        t.set(9, 14, "stone2")
        t.set(10, 13, "stone3")
        t.set(6, 15, "stone1")
    return t.outline("ink")


# ---------------------------------------------------------------- back walls

def _back_bricks(seed, colours, cracked=False):
    mortar, dark, base = colours
    t = _brick_tile(0, seed, (mortar, dark, base, base, base, mortar))
    if cracked:
        pts = [(9, 0), (9, 1), (8, 2), (8, 3), (7, 4), (8, 5), (9, 6), (9, 7), (10, 8), (10, 9), (9, 10)]
        for x, y in pts:
            t.set(x, y, "ink")
    return t


def _battlement(colours):
    mortar, dark, base = colours
    t = _brick_tile(0, 5, (mortar, dark, base, base, base, mortar))
    t.rect(4, 0, 11, 5, None)
    t.vline(3, 0, 5, mortar)
    t.vline(12, 0, 5, mortar)
    t.hline(4, 11, 6, mortar)
    t.hline(0, 3, 0, dark)
    t.hline(12, 15, 0, dark)
    return t


def _back_planks(seed, cracked=False):
    t = Tile("ink")
    for b in range(4):
        x0 = b * 4
        t.vline(x0 + 1, 0, 15, "wood0")
        t.vline(x0 + 2, 0, 15, "wood0" if b % 2 else "shadow")
        for y in range(T):
            if _hash(seed, b, y) % 9 == 0:
                t.set(x0 + 2, y, "violet0")
    if cracked:
        t.rect(5, 5, 7, 10, "ink")
        t.set(6, 11, "ink")
    return t


def _dead_trunk(branch=False):
    """A bare tree far behind the path: bark in violet, lit on its left side by the moon."""
    t = Tile()
    t.rect(3, 0, 12, 15, "shadow")
    t.vline(3, 0, 15, "violet1")
    t.vline(4, 0, 15, "violet1")
    t.vline(12, 0, 15, "ink")
    t.vline(11, 0, 15, "ink")
    for i, (x, y0, y1) in enumerate(((6, 0, 5), (8, 3, 10), (6, 9, 15), (9, 12, 15), (7, 13, 15))):
        t.vline(x, y0, y1, "ink")
    t.dither(4, 0, 5, 15, "violet0", 6)
    if branch:
        for i in range(6):
            t.rect(12 + i // 2, 7 - i, 13 + i // 2, 8 - i, "shadow")
            t.set(12 + i // 2, 7 - i, "violet1")
            t.set(13 + i // 2, 9 - i, "ink")
    return t


def _cave_back(seed, speck=False):
    t = Tile("shadow")
    for y in range(T):
        for x in range(T):
            h = _hash(seed, x, y) % 53
            if h < 4:
                t.set(x, y, "ink")
            elif h < 6:
                t.set(x, y, "wood0")
    if speck:
        t.rect(5, 9, 8, 10, "stone0")
        t.hline(5, 7, 9, "stone1")
    return t


def _pillar(part):
    t = Tile()
    t.rect(3, 0, 12, 15, "stone1")
    t.vline(3, 0, 15, "stone2")
    t.vline(4, 0, 15, "stone2")
    t.vline(11, 0, 15, "stone0")
    t.vline(12, 0, 15, "shadow")
    for x in (6, 9):
        t.vline(x, 0, 15, "stone0")
    if part == "T":
        t.rect(1, 0, 14, 3, "stone1")
        t.hline(1, 14, 0, "stone3")
        t.hline(1, 14, 3, "shadow")
    if part == "B":
        t.rect(1, 12, 14, 15, "stone1")
        t.hline(1, 14, 12, "stone2")
        t.hline(1, 14, 15, "shadow")
    return t


# ---------------------------------------------------------------- windows, banners, brackets

def _window(part, lit, warm=False):
    t = Tile()
    frame, sill = ("stone3", "stone1") if not warm else ("skin2", "skin0")
    glow = ("gold2", "gold1", "gold3") if lit else ("blue0", "shadow", "blue1")
    if warm and lit:
        glow = ("red2", "red1", "gold2")
    t.rect(2, 0, 13, 15, frame)
    t.rect(4, 0, 11, 15, glow[0])
    if part == "T":
        t.rect(2, 0, 13, 3, None)
        t.hline(5, 10, 1, frame)
        t.set(4, 2, frame)
        t.set(11, 2, frame)
        t.hline(6, 9, 2, glow[2])
        t.rect(5, 3, 10, 15, glow[0])
        t.rect(3, 3, 3, 15, frame)
        t.rect(12, 3, 12, 15, frame)
        t.dither(5, 3, 10, 6, glow[2], 6)
    else:
        t.rect(2, 13, 13, 15, sill)
        t.hline(2, 13, 13, frame)
        t.rect(4, 0, 11, 12, glow[0])
        t.dither(4, 8, 11, 12, glow[1], 8)
    t.vline(7, 0, 12 if part == "B" else 15, frame)
    t.vline(8, 0, 12 if part == "B" else 15, frame)
    if part == "T":
        t.hline(4, 11, 9, frame)
    return t.outline("ink")


def _slit():
    t = Tile()
    t.rect(5, 2, 10, 13, "stone3")
    t.rect(7, 3, 8, 12, "ink")
    t.set(7, 3, "blue1")
    t.hline(5, 10, 13, "stone1")
    return t.outline("ink")


def _rose_window():
    t = Tile()
    for y in range(T):
        for x in range(T):
            d = (x - 7.5) ** 2 + (y - 7.5) ** 2
            if d < 49:
                t.set(x, y, "stone3")
            if d < 30:
                t.set(x, y, "gold2" if (x + y) % 4 else "red2")
            if d < 6:
                t.set(x, y, "gold3")
    t.hline(3, 12, 7, "stone3")
    t.vline(7, 3, 12, "stone3")
    return t.outline("ink")


def _bars():
    t = Tile("shadow")
    for x in (1, 5, 9, 13):
        t.vline(x, 0, 15, "stone2")
        t.vline(x + 1, 0, 15, "stone0")
    for y in (3, 11):
        t.hline(0, 15, y, "stone1")
        t.hline(0, 15, y + 1, "stone0")
    return t


def _banner(part, main, dark, light):
    t = Tile()
    t.rect(3, 0, 12, 15, main)
    t.vline(3, 0, 15, light)
    t.vline(12, 0, 15, dark)
    t.vline(11, 0, 15, dark)
    if part == "T":
        t.rect(1, 0, 14, 1, "wood1")
        t.hline(1, 14, 0, "wood3")
        t.set(0, 0, "gold2")
        t.set(15, 0, "gold2")
        t.rect(3, 2, 12, 3, "gold1")
        t.hline(3, 12, 2, "gold2")
    if part == "M":
        # a golden crown emblem
        t.rect(5, 6, 10, 9, "gold2")
        t.set(5, 4, "gold2")
        t.set(5, 5, "gold2")
        t.set(7, 5, "gold2")
        t.set(8, 5, "gold2")
        t.set(10, 4, "gold2")
        t.set(10, 5, "gold2")
        t.hline(5, 10, 9, "gold1")
        t.set(7, 7, "red2" if main != "red2" else "blue2")
    if part == "B":
        # swallowtail: two points with a notch cut up the middle
        for y in range(8, 16):
            k = y - 8
            t.hline(3, 12, y, None)
            t.hline(3, 7 - k // 2, y, main)
            t.hline(8 + k // 2, 12, y, main)
            t.set(3, y, light)
            t.set(12, y, dark)
        t.rect(3, 5, 12, 6, "gold1")
        t.hline(3, 12, 5, "gold2")
    return t.outline("ink")


def _bracket():
    t = Tile()
    t.rect(5, 9, 10, 14, "stone1")
    t.hline(5, 10, 9, "stone2")
    t.set(6, 11, "ink")
    t.set(9, 12, "ink")
    t.rect(7, 4, 8, 9, "stone0")
    t.rect(5, 2, 10, 4, "stone1")
    t.hline(5, 10, 2, "stone3")
    t.dither(4, 0, 11, 1, "gold0", 6)
    return t.outline("ink")


# ---------------------------------------------------------------- ground decoration

def _tuft(colours, seed):
    d, m, l = colours
    t = Tile()
    blades = [(2, 4), (4, 6), (6, 3), (8, 7), (10, 5), (12, 6), (13, 3)]
    for i, (x, h) in enumerate(blades):
        h = h + _hash(seed, i) % 2
        lean = 1 if i % 2 else -1
        for k in range(h):
            xx = x + (lean if k > h - 2 else 0)
            t.set(xx, 15 - k, m if k < h - 1 else l)
        t.set(x, 15, d)
    return t.outline("green0" if d != "green0" else "ink")


def _flowers():
    t = _tuft(("green1", "green2", "green3"), 3)
    for x, y, c in ((4, 9, "red3"), (9, 8, "gold3"), (12, 10, "red3")):
        t.set(x, y, c)
        t.set(x - 1, y, c)
        t.set(x + 1, y, c)
        t.set(x, y - 1, c)
        t.set(x, y, "gold2")
    return t


def _mushroom():
    t = Tile()
    t.rect(4, 6, 11, 9, "red2")
    t.hline(5, 10, 5, "red2")
    t.hline(6, 9, 4, "red3")
    t.rect(7, 10, 8, 15, "stone4")
    t.set(6, 7, "stone4")
    t.set(9, 6, "stone4")
    t.hline(4, 11, 9, "red1")
    t.set(12, 14, "stone3")
    t.rect(11, 13, 13, 13, "violet1")
    return t.outline("ink")


def _rock(kind):
    t = Tile()
    if kind == "small":
        t.rect(4, 11, 11, 15, "stone1")
        t.hline(5, 10, 10, "stone2")
        t.rect(5, 11, 8, 12, "stone2")
        t.set(5, 11, "stone3")
        t.hline(4, 11, 15, "stone0")
    else:
        left = kind == "bigL"
        for y in range(5, 16):
            if left:
                x0, x1 = max(1, 9 - y), 15
            else:
                x0, x1 = 0, min(14, 20 - y + 2)
            t.hline(x0, x1, y, "stone1")
        if left:
            t.rect(4, 6, 12, 8, "stone2")
            t.hline(5, 11, 5, "stone3")
            t.dither(2, 12, 15, 14, "stone0", 8)
            t.set(7, 10, "green2")
            t.set(8, 10, "green2")
        else:
            t.rect(0, 6, 6, 8, "stone2")
            t.hline(0, 5, 5, "stone3")
            t.dither(0, 11, 13, 14, "stone0", 10)
        t.hline(0, 15, 15, "stone0")
    return t.outline("ink")


def _skull():
    t = Tile()
    t.rect(4, 7, 11, 12, "stone4")
    t.hline(5, 10, 6, "stone4")
    t.rect(5, 13, 10, 14, "stone3")
    t.rect(5, 9, 6, 10, "ink")
    t.rect(9, 9, 10, 10, "ink")
    t.set(7, 11, "stone1")
    t.set(8, 11, "stone1")
    t.hline(5, 10, 15, "stone2")
    t.set(6, 14, "stone1")
    t.set(9, 14, "stone1")
    return t.outline("ink")


def _barrel():
    t = Tile()
    for y in range(1, 16):
        bulge = 1 if 4 <= y <= 11 else 0
        t.hline(3 - bulge, 12 + bulge, y, "wood2")
    t.vline(3, 2, 14, "wood3")
    t.vline(12, 2, 14, "wood1")
    t.vline(7, 1, 15, "wood1")
    for y in (3, 12):
        t.hline(2, 13, y, "stone1")
        t.hline(2, 13, y + 1, "stone0")
    t.hline(4, 11, 1, "wood3")
    return t.outline("ink")


def _gravestone():
    t = Tile()
    t.rect(4, 5, 11, 15, "stone1")
    t.hline(5, 10, 4, "stone1")
    t.hline(6, 9, 3, "stone2")
    t.vline(4, 5, 15, "stone2")
    t.rect(7, 6, 8, 11, "stone0")
    t.hline(6, 9, 7, "stone0")
    t.hline(2, 13, 15, "green0")
    t.set(11, 14, "green1")
    t.set(3, 14, "green1")
    return t.outline("ink")


def _lantern():
    t = Tile()
    t.vline(7, 0, 3, "stone1")
    t.rect(5, 4, 10, 5, "stone1")
    t.rect(5, 6, 10, 12, "gold2")
    t.rect(6, 7, 9, 11, "gold3")
    t.vline(5, 6, 12, "stone0")
    t.vline(10, 6, 12, "stone0")
    t.rect(5, 13, 10, 14, "stone1")
    return t.outline("ink")


def _pebbles():
    t = Tile()
    for x, y, c in ((2, 14, "stone2"), (3, 14, "stone1"), (7, 13, "stone3"), (8, 13, "stone2"), (8, 14, "stone1"),
                    (12, 14, "stone2"), (13, 14, "stone1"), (10, 15, "stone1")):
        t.set(x, y, c)
    return t.outline("ink")


def _fern():
    t = Tile()
    for side in (-1, 1):
        for k in range(6):
            x = 7 + side * k
            y = 15 - k - (k // 2)
            t.set(x, y, "green2")
            t.set(x, y - 1, "green3" if k % 2 else "green2")
    t.vline(7, 6, 15, "green1")
    t.vline(8, 8, 15, "green1")
    return t.outline("green0")


def _fence():
    t = Tile()
    for x in (2, 11):
        t.rect(x, 3, x + 2, 15, "wood2")
        t.vline(x, 3, 15, "wood3")
        t.set(x + 1, 2, "wood2")
    t.rect(0, 6, 15, 7, "wood1")
    t.rect(0, 11, 15, 12, "wood1")
    t.hline(0, 15, 6, "wood2")
    return t.outline("ink")


# ---------------------------------------------------------------- hanging decoration, moss, water

def _moss_drape():
    t = Tile()
    for x in range(T):
        h = 2 + _hash(4, x) % 5
        t.vline(x, 0, h, "green1")
        t.set(x, 0, "green2")
        if _hash(9, x) % 3 == 0:
            t.set(x, h, "green2")
    return t


def _moss_patch():
    t = Tile()
    for y in range(T):
        for x in range(T):
            d = (x - 7) ** 2 * 0.6 + (y - 8) ** 2
            if d < 30 and _hash(12, x, y) % 4:
                t.set(x, y, "green1" if d > 10 else "green2")
    return t


def _vine(part):
    t = Tile()
    xs = [7, 7, 8, 8, 9, 9, 8, 8, 7, 6, 6, 6, 7, 7, 8, 8]
    end = 16 if part != "B" else 10
    for y in range(end):
        t.set(xs[y], y, "green2")
        t.set(xs[y] + 1, y, "green1")
    leaves = [(4, 5), (11, 9), (4, 13)] if part != "B" else [(4, 5), (10, 8)]
    for lx, ly in leaves:
        t.rect(lx, ly, lx + 2, ly + 1, "green2")
        t.set(lx, ly, "green3")
        t.set(lx + 1, ly + 2, "green1")
    if part == "T":
        t.hline(3, 12, 0, "green1")
        t.hline(4, 10, 1, "green2")
    return t.outline("green0")


def _ivy():
    t = Tile()
    for x in range(T):
        h = 5 + _hash(22, x) % 9
        for y in range(h):
            if (x + y) % 3:
                t.set(x, y, "green1" if y > 2 else "green2")
        t.set(x, h, "green2")
    return t


def _cobweb(corner):
    t = Tile()
    if corner:
        for i in range(T):
            t.set(i, 0, "stone3")
            t.set(0, i, "stone3")
        for i in range(12):
            t.set(i, i, "stone3")
        for r in (4, 8, 12):
            for k in range(r + 1):
                t.set(k, r - k, "stone2")
    else:
        for i in range(T):
            t.set(7, i, "stone2")
            t.set(i, 7, "stone2")
            t.set(i, i, "stone3")
            t.set(i, 15 - i, "stone3")
        for r in (3, 6):
            for k in range(-r, r + 1):
                t.set(7 + k, 7 - (r - abs(k)), "stone3")
                t.set(7 + k, 7 + (r - abs(k)), "stone3")
    return t


def _drip():
    t = Tile()
    for x, h in ((2, 6), (5, 10), (9, 4), (12, 8)):
        for y in range(h):
            w = 1 if y > h // 2 else 2
            t.hline(x, x + w - 1, y, "wood1")
        t.set(x, 0, "wood2")
    return t.outline("ink")


def _root_fringe():
    t = Tile()
    for x in range(0, T, 2):
        h = 2 + _hash(31, x) % 7
        t.vline(x, 0, h, "wood1")
        t.set(x, h, "wood0")
    return t


def _water(surface, night):
    deep, mid, light = ("blue0", "blue1", "blue2") if night else ("blue1", "blue2", "blue3")
    t = Tile(mid)
    t.dither(0, 8, 15, 15, deep, 8)
    if surface:
        t.rect(0, 0, 15, 2, None)
        t.hline(0, 15, 3, light)
        for x in (1, 2, 9, 10, 11):
            t.set(x, 2, light)
        t.hline(4, 6, 6, light)
        t.hline(12, 14, 7, light)
        t.set(5, 3, "stone4")
    else:
        t.hline(3, 5, 4, light)
        t.hline(10, 12, 11, light)
    return t


def _shield():
    t = Tile()
    for y in range(2, 14):
        w = 5 if y < 9 else 5 - (y - 8)
        t.hline(7 - w, 8 + w, y, "blue2")
    t.rect(7, 2, 8, 13, "gold2")
    t.rect(2, 6, 13, 7, "gold2")
    t.vline(2, 2, 8, "blue3")
    return t.outline("ink")


def _weapon_rack():
    t = Tile()
    t.hline(1, 14, 12, "wood2")
    t.hline(1, 14, 13, "wood0")
    for x in (4, 8, 12):
        t.vline(x, 1, 11, "wood3")
        t.rect(x - 1, 1, x + 1, 3, "stone3")
        t.set(x, 0, "stone4")
    return t.outline("ink")


def _hay():
    t = Tile()
    t.rect(1, 5, 14, 15, "gold1")
    t.hline(1, 14, 5, "gold2")
    for y in range(6, 15, 2):
        for x in range(1, 15):
            if _hash(41, x, y) % 3 == 0:
                t.set(x, y, "gold2")
            elif _hash(42, x, y) % 5 == 0:
                t.set(x, y, "gold0")
    t.rect(1, 9, 14, 9, "wood1")
    return t.outline("ink")


def _dead_trunk_top():
    """The broken-off crown of a dead tree: the trunk narrows into two bare forks."""
    t = Tile()
    for y in range(6, 16):
        w = 3 + (y - 6) // 2
        x0 = 8 - w
        t.hline(x0, 8 + w - 1 if w < 5 else 12, y, "shadow")
        t.set(x0, y, "violet1")
    t.rect(3, 11, 12, 15, "shadow")
    t.vline(3, 11, 15, "violet1")
    t.vline(4, 11, 15, "violet1")
    t.vline(12, 8, 15, "ink")
    for x, y in ((5, 5), (4, 4), (4, 3), (3, 2), (3, 1), (2, 0)):
        t.set(x, y, "shadow")
        t.set(x + 1, y, "violet1" if y < 3 else "shadow")
    for x, y in ((10, 5), (10, 4), (11, 3), (11, 2), (12, 1), (13, 0)):
        t.set(x, y, "shadow")
        t.set(x + 1, y, "ink")
    t.vline(8, 8, 15, "ink")
    return t


def _keep_flag(part):
    t = Tile()
    t.vline(2, 0, 15, "wood1")
    t.vline(3, 0, 15, "wood2")
    if part == "T":
        t.rect(2, 0, 3, 1, "gold2")
        t.rect(4, 2, 14, 8, "red2")
        t.hline(4, 14, 2, "red3")
        t.hline(4, 14, 8, "red1")
        t.rect(11, 4, 14, 6, None)
        t.set(11, 5, "red2")
        t.rect(7, 4, 8, 6, "gold2")
    return t.outline("ink")


def _tires():
    t = Tile()
    for cy, x0, x1 in ((12, 1, 14), (7, 3, 12), (3, 5, 10)):
        t.rect(x0, cy - 2, x1, cy + 2, "ink")
        t.hline(x0 + 1, x1 - 1, cy - 2, "stone0")
        t.hline(x0 + 2, x1 - 2, cy, "shadow")
        t.hline(x0 + 1, x1 - 1, cy + 2, "shadow")
        t.set(x0 + 2, cy - 1, "stone1")
    return t.outline("ink")


def _bones():
    t = Tile()
    for i in range(9):
        t.set(3 + i, 13 - i // 3, "stone4")
    t.rect(2, 13, 3, 14, "stone3")
    t.rect(11, 10, 12, 11, "stone3")
    t.hline(6, 12, 14, "stone3")
    t.set(5, 14, "stone4")
    t.set(13, 14, "stone4")
    return t.outline("ink")


def _sign():
    t = Tile()
    t.rect(7, 6, 8, 15, "wood1")
    t.rect(2, 2, 12, 7, "wood2")
    t.hline(2, 12, 2, "wood3")
    t.set(13, 4, "wood2")
    t.set(13, 5, "wood2")
    t.set(14, 4, "wood2")
    t.hline(4, 10, 4, "wood0")
    t.hline(4, 8, 6, "wood1")
    return t.outline("ink")


def _bush(left):
    t = Tile()
    for y in range(T):
        for x in range(T):
            cx = 15 if left else 0
            d = ((x - cx) ** 2) * 0.5 + (y - 15) ** 2
            if d < 150:
                c = "green2"
                if d > 110 or (y > 11):
                    c = "green1"
                if d < 60 and _hash(71, x, y) % 5 == 0:
                    c = "green3"
                t.set(x, y, c)
    return t.outline("green0")


def _roof(part):
    t = Tile()
    for y in range(T):
        for x in range(T):
            if part == "L" and x < 15 - y:
                continue
            if part == "R" and x > y:
                continue
            c = "red1" if (y // 4) % 2 == 0 else "red0"
            if (x + (y // 4) * 3) % 6 == 0:
                c = "red0"
            t.set(x, y, c)
    if part == "M":
        t.hline(0, 15, 0, "red2")
    return t.outline("ink")


def _arch(part, colours):
    """Arch pieces over a doorway, cut from the wall's own bricks so they join it."""
    t = _brick_tile(0, 81, colours)
    edge = colours[4]
    for y in range(T):
        for x in range(T):
            if part == "M":
                inside = y > 9
            elif part == "L":
                inside = (x - 16) ** 2 + (y - 18) ** 2 < 110
            else:
                inside = (x + 1) ** 2 + (y - 18) ** 2 < 110
            if inside:
                t.set(x, y, None)
    for y in range(T):
        for x in range(T):
            if t.get(x, y) is not None and t.get(x, y + 1) is None and y + 1 < T:
                t.set(x, y, edge)
    if part == "M":
        t.rect(6, 4, 9, 9, colours[3])
        t.vline(6, 4, 9, edge)
        t.hline(6, 9, 9, colours[1])
    return t


def _pumpkin():
    t = Tile()
    t.rect(3, 8, 12, 15, "red2")
    t.hline(4, 11, 7, "red2")
    t.vline(7, 7, 15, "red1")
    t.vline(4, 8, 15, "red3")
    t.rect(7, 4, 8, 6, "green1")
    t.rect(5, 10, 6, 11, "gold3")
    t.rect(9, 10, 10, 11, "gold3")
    t.hline(5, 10, 13, "gold2")
    return t.outline("ink")


# ---------------------------------------------------------------- deep ground and interior variants

def _deep_earth(seed, colours, deep, feature=None, transition=False):
    """Soil far below the surface: a darker fill; the transition tile dithers from the surface colour."""
    base, dark, light, edge, pebble, grass, ink = colours
    t = Tile()
    _soil(t, seed, deep, ink, dark, 131, 2, 2)
    if transition:
        upper = Tile()
        _earth_fill(upper, seed, base, dark, light, pebble)
        for y in range(T):
            for x in range(T):
                if BAYER4[y & 3][x & 3] >= (y * 16) // T:
                    t.px[y][x] = upper.px[y][x]
    if feature == "stone":
        t.rect(4, 6, 11, 11, pebble[1])
        t.hline(5, 10, 5, pebble[1])
        t.hline(5, 9, 6, pebble[2])
        t.set(4, 7, pebble[2])
        t.hline(4, 11, 11, pebble[0])
        t.hline(5, 10, 12, ink)
    elif feature == "root":
        xs = [3, 4, 5, 6, 6, 7, 8, 9, 9, 10, 11, 12, 12, 13]
        for i, x in enumerate(xs):
            t.set(x, 1 + i, edge if deep != edge else dark)
            t.set(x + 1, 1 + i, "wood1")
        t.set(9, 8, "wood1")
        t.set(8, 9, "wood1")
    return t


def _earth_variant(seed, colours):
    base, dark, light, edge, pebble, grass, ink = colours
    t = Tile()
    _earth_fill(t, seed, base, dark, light, pebble)
    t.rect(9, 9, 12, 10, pebble[1])
    t.hline(9, 11, 9, pebble[2])
    t.hline(9, 12, 11, pebble[0])
    t.set(3, 12, "stone4")
    return t


def _brick_variant(seed, colours, moss):
    t = _brick_tile(0, seed, colours)
    for x, y in ((1, 4), (2, 4), (3, 4), (2, 5), (9, 12), (10, 12), (11, 12), (10, 13), (12, 13)):
        t.set(x, y, moss)
    return t


def _grass_variant(seed, colours, bloom):
    t = _earth_tile(OPEN_UP, seed, colours)
    for x in (4, 10):
        t.set(x, 0, bloom)
        t.set(x - 1, 1, bloom)
        t.set(x + 1, 1, bloom)
        t.set(x, 1, "gold2")
    return t


def _stars():
    t = Tile()
    for x, y, c in ((3, 4, "stone4"), (11, 2, "stone4"), (8, 11, "stone3"), (13, 13, "stone3")):
        t.set(x, y, c)
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        t.set(11 + dx, 2 + dy, "blue3")
    return t


# ---------------------------------------------------------------- the ordered list

def _terrain_row(prefix, builder):
    return [("%s_%d" % (prefix, m), (lambda m=m: builder(m))) for m in range(16)]


def tile_list():
    """Every tile in sheet order, as (name, draw function). Tile number = position + 1."""
    lst = []
    lst += _terrain_row("earth", lambda m: _earth_tile(m, 11, _grass_colours(EARTH)))
    lst += _terrain_row("castle", lambda m: _brick_tile(m, 21, CASTLE))
    lst += _terrain_row("night", lambda m: _earth_tile(m, 31, _grass_colours(NIGHT_EARTH)))
    lst += _terrain_row("keep", lambda m: _brick_tile(m, 41, KEEP))
    lst += _terrain_row("darkwood", lambda m: _plank_block_tile(m, 51, DARKWOOD))
    wood = ("ink", "wood1", "wood2", "wood3")
    dark = ("ink", "wood0", "wood1", "wood2")
    lst += [
        ("plank_L", lambda: _plank("L", wood)), ("plank_M", lambda: _plank("M", wood)),
        ("plank_R", lambda: _plank("R", wood)), ("plank_S", lambda: _plank("S", wood)),
        ("darkplank_L", lambda: _plank("L", dark)), ("darkplank_M", lambda: _plank("M", dark)),
        ("darkplank_R", lambda: _plank("R", dark)), ("darkplank_S", lambda: _plank("S", dark)),
        ("beam_h", lambda: _beam_h(wood)), ("post_T", lambda: _post("T", wood)),
        ("post_M", lambda: _post("M", wood)), ("post_B", lambda: _post("B", wood)),
        ("crate", lambda: _crate(wood)), ("crate_dark", lambda: _crate(dark)),
        ("stone_block", _stone_block), ("darkbeam_h", lambda: _beam_h(dark)),
    ]
    lst += [
        ("rope_ladder_T", lambda: _rope_ladder("T")), ("rope_ladder_M", lambda: _rope_ladder("M")),
        ("rope_ladder_B", lambda: _rope_ladder("B")),
        ("wood_ladder_T", lambda: _wood_ladder("T")), ("wood_ladder_M", lambda: _wood_ladder("M")),
        ("wood_ladder_B", lambda: _wood_ladder("B")),
        ("root_T", lambda: _root("T")), ("root_M", lambda: _root("M")), ("root_B", lambda: _root("B")),
        ("root_across", _root_across), ("root_knot", _root_knot),
        ("chain_T", lambda: _chain("T")), ("chain_M", lambda: _chain("M")), ("chain_B", lambda: _chain("B")),
        ("darkpost_M", lambda: _post("M", dark)), ("darkpost_T", lambda: _post("T", dark)),
    ]
    cb = ("shadow", "stone0", "stone1")
    kb = ("shadow", "wood0", "stone0")
    lst += [
        ("castle_back", lambda: _back_bricks(61, cb)), ("castle_back_cracked", lambda: _back_bricks(62, cb, True)),
        ("castle_battlement", lambda: _battlement(cb)),
        ("keep_back", lambda: _back_bricks(63, kb)), ("keep_back_cracked", lambda: _back_bricks(64, kb, True)),
        ("keep_battlement", lambda: _battlement(kb)),
        ("plank_back", lambda: _back_planks(65)), ("plank_back_broken", lambda: _back_planks(66, True)),
        ("dead_trunk", lambda: _dead_trunk()), ("dead_trunk_branch", lambda: _dead_trunk(True)),
        ("cave_back", lambda: _cave_back(67)), ("cave_back_stone", lambda: _cave_back(68, True)),
        ("pillar_T", lambda: _pillar("T")), ("pillar_M", lambda: _pillar("M")), ("pillar_B", lambda: _pillar("B")),
        ("bars", _bars),
    ]
    lst += [
        ("window_lit_T", lambda: _window("T", True)), ("window_lit_B", lambda: _window("B", True)),
        ("window_dark_T", lambda: _window("T", False)), ("window_dark_B", lambda: _window("B", False)),
        ("window_warm_T", lambda: _window("T", True, True)), ("window_warm_B", lambda: _window("B", True, True)),
        ("slit", _slit), ("rose_window", _rose_window),
        ("banner_red_T", lambda: _banner("T", "red2", "red1", "red3")),
        ("banner_red_M", lambda: _banner("M", "red2", "red1", "red3")),
        ("banner_red_B", lambda: _banner("B", "red2", "red1", "red3")),
        ("banner_blue_T", lambda: _banner("T", "blue2", "blue1", "blue3")),
        ("banner_blue_M", lambda: _banner("M", "blue2", "blue1", "blue3")),
        ("banner_blue_B", lambda: _banner("B", "blue2", "blue1", "blue3")),
        ("torch_bracket", _bracket), ("shield", _shield),
    ]
    lst += [
        ("tuft_A", lambda: _tuft(("green1", "green2", "green3"), 1)),
        ("tuft_B", lambda: _tuft(("green1", "green2", "green3"), 2)),
        ("flowers", _flowers),
        ("tuft_dead", lambda: _tuft(("wood0", "wood1", "wood2"), 5)),
        ("tuft_night", lambda: _tuft(("green0", "green1", "blue2"), 6)),
        ("mushroom", _mushroom), ("rock_small", lambda: _rock("small")),
        ("rock_big_L", lambda: _rock("bigL")), ("rock_big_R", lambda: _rock("bigR")),
        ("skull", _skull), ("barrel", _barrel), ("gravestone", _gravestone),
        ("lantern", _lantern), ("pebbles", _pebbles), ("fern", _fern), ("fence", _fence),
    ]
    lst += [
        ("moss_drape", _moss_drape), ("moss_patch", _moss_patch),
        ("vine_T", lambda: _vine("T")), ("vine_M", lambda: _vine("M")), ("vine_B", lambda: _vine("B")),
        ("ivy", _ivy), ("cobweb_corner", lambda: _cobweb(True)), ("cobweb", lambda: _cobweb(False)),
        ("drip", _drip), ("root_fringe", _root_fringe),
        ("water_top", lambda: _water(True, False)), ("water", lambda: _water(False, False)),
        ("water_night_top", lambda: _water(True, True)), ("water_night", lambda: _water(False, True)),
        ("weapon_rack", _weapon_rack), ("hay", _hay),
    ]
    lst += [
        ("dead_trunk_top", _dead_trunk_top), ("flag_T", lambda: _keep_flag("T")), ("flag_M", lambda: _keep_flag("M")),
        ("tires", _tires), ("bones", _bones), ("sign", _sign), ("bush_L", lambda: _bush(True)),
        ("bush_R", lambda: _bush(False)), ("roof_L", lambda: _roof("L")), ("roof_M", lambda: _roof("M")),
        ("roof_R", lambda: _roof("R")),
        ("arch_L", lambda: _arch("L", CASTLE)), ("arch_M", lambda: _arch("M", CASTLE)),
        ("arch_R", lambda: _arch("R", CASTLE)), ("keep_arch_M", lambda: _arch("M", KEEP)),
        ("pumpkin", _pumpkin),
    ]
    e, n = _grass_colours(EARTH), _grass_colours(NIGHT_EARTH)
    lst += [
        ("earth_fade", lambda: _deep_earth(13, e, "wood1", transition=True)),
        ("earth_deep", lambda: _deep_earth(14, e, "wood1")),
        ("earth_deep_stone", lambda: _deep_earth(15, e, "wood1", "stone")),
        ("earth_deep_root", lambda: _deep_earth(16, e, "wood1", "root")),
        ("night_fade", lambda: _deep_earth(33, n, "shadow", transition=True)),
        ("night_deep", lambda: _deep_earth(34, n, "shadow")),
        ("night_deep_stone", lambda: _deep_earth(35, n, "shadow", "stone")),
        ("night_deep_root", lambda: _deep_earth(36, n, "shadow", "root")),
        ("earth_var", lambda: _earth_variant(17, e)), ("night_var", lambda: _earth_variant(37, n)),
        ("castle_var", lambda: _brick_variant(21, CASTLE, "green1")),
        ("keep_var", lambda: _brick_variant(41, KEEP, "green1")),
        ("earth_bloom", lambda: _grass_variant(11, e, "red3")),
        ("night_bloom", lambda: _grass_variant(31, n, "violet1")),
        ("stars", _stars), ("darkwood_var", lambda: _plank_block_tile(0, 52, DARKWOOD)),
    ]
    return lst


def tile_ids():
    """Tile name -> Tiled tile number (1-based)."""
    return {name: i + 1 for i, (name, _) in enumerate(tile_list())}


def render():
    """The sheet as (width, height, list of RGBA rows) and the tile count."""
    tiles = [fn() for _, fn in tile_list()]
    rows_of_tiles = (len(tiles) + COLUMNS - 1) // COLUMNS
    w, h = COLUMNS * T, rows_of_tiles * T
    img = [bytearray(w * 4) for _ in range(h)]
    for i, tile in enumerate(tiles):
        ox, oy = (i % COLUMNS) * T, (i // COLUMNS) * T
        for y in range(T):
            row = img[oy + y]
            for x in range(T):
                c = tile.px[y][x]
                if c is None:
                    continue
                v = PALETTE[c]
                o = (ox + x) * 4
                row[o:o + 4] = bytes(((v >> 16) & 255, (v >> 8) & 255, v & 255, 255))
    return w, h, img, len(tiles)
