"""Shared pieces for the composed pictures: darker copies of colours for depth, stone walls, planks,
ladders, skies, and the three level scenes that the title, menu and level-select pictures show."""

import math
import random

from canvas import Canvas, vgradient
from sprites import backdrops, bird, characters, enemies, fires, horse, items, props, trees

# one step darker along each ramp, for things further away or in shadow
DARKER = {
    "stone4": "stone3", "stone3": "stone2", "stone2": "stone1", "stone1": "stone0", "stone0": "shadow",
    "shadow": "ink", "green3": "green2", "green2": "green1", "green1": "green0", "green0": "ink",
    "blue3": "blue2", "blue2": "blue1", "blue1": "blue0", "blue0": "ink", "violet1": "violet0",
    "violet0": "shadow", "gold3": "gold2", "gold2": "gold1", "gold1": "gold0", "gold0": "wood0",
    "red3": "red2", "red2": "red1", "red1": "red0", "red0": "ink", "wood3": "wood2", "wood2": "wood1",
    "wood1": "wood0", "wood0": "ink", "skin2": "skin1", "skin1": "skin0", "skin0": "wood1",
}


def darken(key, n):
    for _ in range(n):
        key = DARKER.get(key, key)
    return key


def stamp(c, src, x, y, dark=0, flip=False):
    for j in range(src.h):
        for i in range(src.w):
            v = src.get(src.w - 1 - i if flip else i, j)
            if v is None:
                continue
            k = v[0] if isinstance(v, tuple) else v
            c.set(x + i, y + j, darken(k, dark))


def frame(art, i):
    fw, fh = art.frame
    cols = art.canvas.w // fw
    return art.canvas.crop((i % cols) * fw, (i // cols) * fh, fw, fh)


def shrink(src, f):
    w, h = max(1, round(src.w * f)), max(1, round(src.h * f))
    out = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            out.set(x, y, src.get(int((x + 0.5) / f), int((y + 0.5) / f)))
    return out


def stone_wall(c, x, y, w, h, dark=0, bw=16, bh=8, seed=1):
    rnd = random.Random(seed)
    base, hi, lo, mortar = (darken(k, dark) for k in ("stone1", "stone2", "stone0", "shadow"))
    c.rect(x, y, w, h, base)
    for row, yy in enumerate(range(y, y + h, bh)):
        off = (bw // 2) * (row % 2)
        for xx in range(x - off, x + w, bw):
            c.hline(max(x, xx), min(x + w - 1, xx + bw - 1), yy, mortar)
            c.vline(xx, yy, min(y + h - 1, yy + bh - 1), mortar) if xx >= x else None
            c.hline(max(x, xx + 1), min(x + w - 1, xx + bw - 2), yy + 1, hi)
            if xx + 1 >= x:
                c.vline(xx + 1, yy + 1, min(y + h - 1, yy + bh - 2), hi)
            if rnd.random() < 0.12:              # a worn stone
                c.dither(max(x, xx + 3), yy + 3, min(bw - 6, x + w - xx - 3), bh - 5, lo, 5)


def battlements(c, x, y, w, dark=0, merlon=8, gap=6):
    for xx in range(x, x + w, merlon + gap):
        stone_wall(c, xx, y - 8, min(merlon, x + w - xx), 8, dark, 8, 4)


def planks(c, x, y, w, h=6):
    c.rect(x, y, w, h, "wood2")
    c.hline(x, x + w - 1, y, "wood3")
    c.hline(x, x + w - 1, y + h - 1, "wood0")
    for xx in range(x + 7, x + w, 12):
        c.vline(xx, y + 1, y + h - 2, "wood1")
    for xx in range(x + 4, x + w - 4, 24):           # posts underneath
        c.rect(xx, y + h, 3, 10, "wood1")
        c.vline(xx, y + h, y + h + 9, "wood2")
    c.hline(x - 1, x + w, y - 1, "ink")
    c.vline(x - 1, y, y + h - 1, "ink")
    c.vline(x + w, y, y + h - 1, "ink")


def ladder(c, x, y, h, rope=False):
    rail = "wood1" if rope else "wood2"
    c.vline(x, y, y + h - 1, rail)
    c.vline(x + 9, y, y + h - 1, rail)
    c.vline(x - 1, y, y + h - 1, "ink")
    c.vline(x + 10, y, y + h - 1, "ink")
    for yy in range(y + 3, y + h, 6):
        c.hline(x + 1, x + 8, yy, "wood3")
        c.hline(x + 1, x + 8, yy + 1, "wood0")
        if rope:
            c.set(x, yy, "gold0")
            c.set(x + 9, yy, "gold0")


def backdrop_band(c, art, y, dark, x_shift=0):
    t = art.canvas
    for x in range(c.w):
        for j in range(t.h):
            v = t.get((x + x_shift) % t.w, j)
            if v is not None:
                c.set(x, y + j, darken(v, dark))


def stars(c, n, y_max, seed=2):
    rnd = random.Random(seed)
    for _ in range(n):
        x, y = rnd.randrange(c.w), rnd.randrange(max(1, y_max))
        c.set(x, y, "stone4" if rnd.random() < 0.3 else "stone3")


class Cast:
    """The sprites the scenes place, built once."""

    def __init__(self):
        self.jim = characters.build()[0]
        self.soldier, self.archer = enemies.build()
        arts = {a.name: a for a in items.build() + props.build() + fires.build() + bird.build()
                + horse.build() + trees.build() + backdrops.build()}
        self.a = arts

    def __getitem__(self, name):
        return self.a[name]

    def jim_with_bow(self, pose_frame=16, aim=0, draw=6, face_left=False):
        """Jim and his bow, the bow aimed `aim` degrees (0 = right), placed as the game places it."""
        c = Canvas(60, 50)
        j = frame(self.jim, pose_frame)
        ox, oy = 18, 14
        stamp(c, j, ox, oy, flip=face_left)
        bow = shrink(frame(self["bow_arm.png"], draw), 0.65)
        rot = bow.rotated(aim + 90, bow.w / 2, 15 * 0.65, 60, 50,
                          ox + (16.5 if not face_left else 6.5) - bow.w / 2, oy + 10 - 15 * 0.65)
        stamp(c, rot, 0, 0)
        return c


def sword_soldier(cast, k=0, angle=30):
    c = Canvas(40, 44)
    stamp(c, frame(cast.soldier, k), 10, 12)
    s = cast["sword_arm.png"].canvas
    rot = s.rotated(angle, 11, 11, 40, 44, 10 + 5, 12 - 8)
    stamp(c, rot, 0, 0)
    return c


def courtyard(w, h, cast, seed=1, tower_at=0.72, wall_at=0.55):
    """Level 1: a castle courtyard at dusk under the mountains."""
    c = Canvas(w, h)
    vgradient(c, 0, 0, w, int(h * 0.72), ["blue0", "blue1", "violet0", "violet1", "red1"])
    c.rect(0, int(h * 0.72), w, h, "red1")
    stars(c, w * h // 900, int(h * 0.25), seed)
    mb = int(h * (wall_at + 0.07))
    backdrop_band(c, cast["mountains.png"], mb - 116 + 10 - int(h * (wall_at - 0.55)), 3, 40)
    backdrop_band(c, cast["mountains.png"], mb - 116 + 34, 2, 140)
    ground = h - 22
    # back wall with battlements and a tower with lit windows
    wall_top = int(h * wall_at)
    stone_wall(c, 0, wall_top, w, ground - wall_top, 1, seed=seed)
    battlements(c, 0, wall_top, w, 1)
    tx = int(w * tower_at)
    stone_wall(c, tx, wall_top - 60, 44, ground - wall_top + 60, 0, seed=seed + 1)
    battlements(c, tx - 2, wall_top - 60, 48, 0)
    for wy in (wall_top - 44, wall_top - 14):
        c.rect(tx + 18, wy, 8, 12, "ink")
        c.rect(tx + 19, wy + 1, 6, 11, "gold1")
        c.rect(tx + 19, wy + 1, 3, 5, "gold2")
    # torches on the wall
    tor = frame(cast["torch.png"], 1)
    for x in range(30, w - 10, 110):
        stamp(c, tor, x, wall_top + 14)
    # courtyard floor
    stone_wall(c, 0, ground, w, h - ground, 0, 16, 8, seed + 2)
    c.hline(0, w - 1, ground, "stone3")
    # wooden platform with the throne and crown on it
    px, py = int(w * 0.12), ground - 44
    planks(c, px, py, 70)
    stamp(c, props.throne(), px + 30, py - 48)
    stamp(c, frame(cast["crown.png"], 0), px + 12, py - 32)
    # the horse, Jim and a sword soldier
    stamp(c, frame(cast["horse.png"], 0), int(w * 0.05), ground - 32)
    stamp(c, cast.jim_with_bow(16, -10, 10), int(w * 0.36), ground - 44)
    stamp(c, sword_soldier(cast, 4, 40), int(w * 0.6), ground - 42, flip=True)
    return c


def haunted(w, h, cast, seed=4):
    """Level 2: a haunted wood at night."""
    c = Canvas(w, h)
    vgradient(c, 0, 0, w, int(h * 0.75), ["ink", "shadow", "violet0", "violet1"])
    c.rect(0, int(h * 0.75), w, h, "violet1")
    stars(c, w * h // 500, int(h * 0.5), seed)
    mx, my = int(w * 0.78), int(h * 0.2)
    c.disc(mx, my, 14, "stone3")
    c.disc(mx - 2, my - 2, 11, "stone4")
    c.disc(mx + 4, my + 3, 3, "stone3")
    c.disc(mx - 5, my + 5, 2, "stone3")
    backdrop_band(c, cast["backdrop_spooky.png"], int(h * 0.7) - 116 + 6, 3, 0)
    backdrop_band(c, cast["backdrop_spooky.png"], int(h * 0.7) - 116 + 28, 2, 100)
    ground = h - 20
    # bare trees
    bare = trees.tree(64, 64, 33, False, "wide")
    for x, d in ((-16, 2), (int(w * 0.55), 1), (int(w * 0.82), 1)):
        stamp(c, bare, x, ground - 64, d)
    # earth with roots
    c.rect(0, ground, w, h - ground, "wood0")
    c.hline(0, w - 1, ground, "green1")
    c.dither(0, ground + 1, w, 3, "green0", 8)
    rnd = random.Random(seed)
    for _ in range(w // 12):
        x = rnd.randrange(w)
        c.line(x, ground + 2, x + rnd.randint(-8, 8), ground + rnd.randint(5, 12), "wood1")
    # a ledge with a rope ladder up to it, an archer on top
    lx, ly = int(w * 0.08), ground - 70
    planks(c, lx, ly, 64)
    ladder(c, lx + 44, ly + 6, ground - ly - 6, rope=True)
    stamp(c, frame(cast.archer, 4), lx + 14, ly - 30)
    # campfire and Jim warming by it, the bird overhead
    fx = int(w * 0.5)
    for xx in range(fx - 14, fx + 30):             # firelight on the earth
        if (xx % 2) == 0:
            c.set(xx, ground + 1, "red1")
        c.set(xx, ground, "red1" if abs(xx - fx - 8) > 8 else "red2")
    stamp(c, cast["campfire.png"].canvas, fx, ground - 14)
    for i in range(6):
        c.set(fx + 6 + (i * 5) % 7, ground - 18 - i * 4, "gold2" if i % 2 else "red2")
    stamp(c, cast.jim_with_bow(16, -150, 4, True), fx + 14, ground - 44)
    stamp(c, frame(cast["birbfly.png"], 1), fx + 56, ground - 70)
    return c


def keep(w, h, cast, seed=7):
    """Level 3: a forest keep at sunset, the enemy camp burning its tires."""
    c = Canvas(w, h)
    vgradient(c, 0, 0, w, int(h * 0.78), ["violet1", "red1", "red2", "red3", "gold2"])
    c.rect(0, int(h * 0.78), w, h, "gold2")
    c.disc(int(w * 0.3), int(h * 0.42), 16, "gold3")
    c.disc(int(w * 0.3) - 3, int(h * 0.42) - 3, 9, "stone4")
    backdrop_band(c, cast["trees.png"], int(h * 0.72) - 116 + 4, 3, 30)
    backdrop_band(c, cast["trees.png"], int(h * 0.72) - 116 + 26, 2, 160)
    ground = h - 18
    # the keep: tall, with doors and ladders
    kx, kw = int(w * 0.55), 84
    top = 14
    stone_wall(c, kx, top, kw, ground - top, 0, seed=seed)
    battlements(c, kx - 2, top, kw + 4, 0)
    for fy in (58, 110):
        planks(c, kx - 16, fy, kw + 32, 5)
    door = props.door()
    stamp(c, door, kx + 52, 110 - 48)
    stamp(c, door, kx + 52, 115)
    ladder(c, kx + 30, 110, ground - 110)
    ladder(c, kx + 10, 58, 110 - 58)
    stamp(c, frame(cast.jim, 65), kx + 30 - 7, 122)
    c.rect(kx + 40, top + 14, 6, 10, "ink")
    c.rect(kx + 41, top + 15, 4, 9, "gold1")
    # trees at the sides
    stamp(c, trees.tree(48, 64, 7), -10, ground - 64)
    stamp(c, trees.tree(48, 64, 21, True, "pine"), w - 40, ground - 64, 1)
    # ground and the camp
    c.rect(0, ground, w, h - ground, "green1")
    c.hline(0, w - 1, ground, "green3")
    c.dither(0, ground + 1, w, 3, "green2", 6)
    c.dither(0, ground + 6, w, h - ground - 6, "wood1", 6)
    tf = cast["tirefire.png"].canvas
    stamp(c, tf, int(w * 0.18), ground - 30)
    for i in range(8):
        c.set(int(w * 0.18) + 24 + (i * 7) % 17, ground - 34 - i * 5, "stone2" if i > 3 else "gold2")
    stamp(c, sword_soldier(cast, 0, 80), int(w * 0.36), ground - 42)
    stamp(c, frame(cast.archer, 5), kx + kw - 20, 58 - 30)
    return c
