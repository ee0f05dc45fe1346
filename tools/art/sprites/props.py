"""The crown on its cushion, the throne, the swinging door, the wall torch and the drifting cloud."""

from art import Art
from canvas import Canvas, sheet


def _outlined(body, w, h):
    c = Canvas(w, h)
    c.blit(body, 0, 0)
    c.outline("ink")
    c.blit(body, 0, 0)
    return c


def _cushion_and_plinth(b):
    # stone plinth
    b.rect(3, 23, 10, 9, "stone2")
    b.rect(2, 22, 12, 2, "stone3")
    b.hline(2, 13, 22, "stone4")
    b.rect(4, 24, 1, 8, "stone3")
    b.rect(11, 24, 1, 8, "stone1")
    b.rect(2, 30, 12, 2, "stone1")
    b.hline(3, 12, 30, "stone2")
    # red velvet cushion with gold tassels
    b.ellipse(8, 19.5, 6.5, 2.8, "red1")
    b.ellipse(7.5, 18.8, 5.5, 2.0, "red2")
    b.hline(4, 8, 17, "red3")
    for x in (1, 14):
        b.set(x, 20, "gold2")
        b.set(x, 21, "gold1")


def crown_frames():
    frames = []
    glints = [(4, 9), (8, 7), (12, 9), (10, 13)]
    for k in range(5):
        b = Canvas(16, 32)
        _cushion_and_plinth(b)
        if k < 4:
            b.grid([
                "Y..Y..Y..Y",
                "yY.yY.yYyy",
                "yyyyyyyyyy",
                "yrygbgyryy",
                "yyyyyyyyyy",
                "oooooooooo",
            ], {"Y": "gold3", "y": "gold2", "o": "gold1", "r": "red2", "b": "blue2", "g": "gold3"}, 3, 10)
            b.set(3, 10, "gold3")
            b.set(12, 10, "gold3")
            b.set(12, 11, "gold1")
        else:
            b.hline(5, 10, 17, "red1")                     # the dent the crown left
        c = _outlined(b, 16, 32)
        if k < 4:
            gx, gy = glints[k]
            for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
                c.set(gx + dx, gy + dy, "gold3" if (dx or dy) else "stone4")
            c.set(gx, gy - 2, "gold3")
            c.set(gx, gy + 2, "gold3")
        frames.append(c)
    return frames


def throne():
    w, h = 32, 48
    b = Canvas(w, h)
    # high carved back
    b.poly([(5, 10), (10, 4), (16, 0), (22, 4), (27, 10), (27, 34), (5, 34)], "wood1")
    b.poly([(8, 12), (12, 7), (16, 5), (20, 7), (24, 12), (24, 30), (8, 30)], "red1")
    b.poly([(9, 13), (12, 9), (16, 7), (20, 9), (23, 13), (23, 29), (9, 29)], "red2")
    b.dither(9, 7, 7, 22, "red3", 3, only_on=("red2",))
    for y in range(14, 29, 5):                         # buttoned velvet
        for x in (12, 16, 20):
            b.set(x + (y // 5) % 2 * 0, y, "red1")
    b.light("wood1", "wood2", "wood0")
    # finials
    for x in (4, 26):
        b.rect(x, 8, 3, 26, "wood1")
        b.vline(x, 8, 33, "wood2")
        b.rect(x, 5, 3, 3, "gold1")
        b.set(x, 5, "gold2")
        b.set(x + 1, 4, "gold2")
    b.rect(15, 0, 3, 2, "gold2")
    b.set(16, 0, "gold3")
    # arm rests and seat
    b.rect(1, 26, 8, 4, "wood2")
    b.rect(23, 26, 8, 4, "wood2")
    b.hline(1, 8, 26, "wood3")
    b.hline(23, 30, 26, "wood3")
    b.rect(1, 30, 3, 8, "wood1")
    b.rect(28, 30, 3, 8, "wood1")
    b.rect(4, 31, 24, 5, "red2")
    b.hline(4, 27, 31, "red3")
    b.hline(4, 27, 35, "red1")
    b.rect(3, 36, 26, 3, "wood2")
    b.hline(3, 28, 36, "wood3")
    b.hline(3, 28, 38, "gold1")
    # legs with carved feet
    for x in (4, 25):
        b.rect(x, 39, 3, 8, "wood1")
        b.vline(x, 39, 46, "wood2")
        b.rect(x - 1, 46, 5, 2, "wood0")
    b.rect(7, 39, 18, 3, "wood0")
    b.hline(7, 24, 39, "wood1")
    return _outlined(b, w, h)


def door():
    w, h = 24, 48
    c = Canvas(w, h)
    c.rect(0, 0, w, h, "wood2")
    for x in range(0, w, 6):                           # planks
        c.vline(x, 0, h - 1, "wood1")
        c.vline(x + 1, 0, h - 1, "wood3")
    for y in (3, 11, 19, 29, 37, 44):                   # grain
        for x in range(2, w, 6):
            c.hline(x + (y % 3), x + 2 + (y % 3), y, "wood1")
    for y in (6, 40):                                   # iron bands with rivets
        c.rect(0, y, w, 3, "stone1")
        c.hline(0, w - 1, y, "stone2")
        for x in range(2, w, 5):
            c.set(x, y + 1, "stone3")
    c.rect(0, 22, 9, 3, "stone1")                      # hinge strap at the left
    c.hline(0, 8, 22, "stone2")
    c.ring(19.5, 25.5, 2.6, "gold1", 1.2)              # ring pull
    c.set(19, 22, "gold2")
    c.set(18, 23, "gold2")
    for x in range(w):
        c.set(x, 0, "ink")
        c.set(x, h - 1, "ink")
    for y in range(h):
        c.set(0, y, "ink")
        c.set(w - 1, y, "ink")
    return c


def torch_frames():
    frames = []
    flames = [
        ["..o..", ".oyo.", ".oyo.", "oyYyo", "oyYyo", ".oyo."],
        ["...o.", "..oo.", ".oyo.", ".oYyo", "oyYyo", ".oyo."],
        [".o...", ".oo..", ".oyo.", "oyYo.", "oyYyo", ".oyo."],
        [".....", "..o..", ".oyo.", "oyYyo", "oyYYo", ".oyo."],
    ]
    for k in range(4):
        b = Canvas(16, 16)
        b.rect(7, 9, 2, 7, "wood2")                    # handle
        b.vline(7, 9, 15, "wood3")
        b.rect(5, 7, 6, 2, "stone1")                   # iron cup
        b.hline(5, 10, 7, "stone2")
        b.rect(6, 9, 4, 1, "stone0")
        b.rect(2, 11, 5, 2, "stone1")                  # wall bracket, clasping the handle
        b.hline(2, 6, 11, "stone2")
        b.rect(6, 10, 4, 1, "stone1")
        c = _outlined(b, 16, 16)
        fl = Canvas(16, 16)
        fl.grid(flames[k], {"o": "red2", "y": "gold2", "Y": "gold3"}, 5, 1)
        c.blit(fl, 0, 0)
        for x in range(5, 11):                         # flame base sits in the cup
            if c.get(x, 6) is None:
                c.set(x, 6, "red2")
        frames.append(c)
    return frames


def cloud():
    w, h = 64, 24
    c = Canvas(w, h)
    puffs = [(10, 15, 8, 6), (22, 11, 10, 8), (36, 9, 11, 8), (49, 13, 9, 7), (30, 16, 18, 6), (56, 17, 6, 4)]
    for cx, cy, rx, ry in puffs:
        c.ellipse(cx, cy, rx, ry, "stone3")
    for cx, cy, rx, ry in puffs:
        c.ellipse(cx - 1.5, cy - 1.5, rx - 2.5, ry - 2.5, "stone4")
    c.light("stone3", None, "blue3")
    for y in range(17, h):                             # cool shaded underside
        for x in range(w):
            if c.get(x, y) == "stone3" and (x + y) % 2 == 0:
                c.set(x, y, "blue3")
    return c


def build():
    return [
        Art("crown.png", sheet(crown_frames(), 5), (16, 32)),
        Art("throne.png", throne()),
        Art("door.png", door()),
        Art("torch.png", sheet(torch_frames(), 4), (16, 16)),
        Art("cloud.png", cloud()),
    ]
