"""The three parallax backdrops, 256 x 116 tiles that repeat seamlessly left to right. The game tints
each of six strips a shade of grey, so they are drawn light, with the sky left clear."""

import math
import random

from art import Art
from canvas import Canvas

W, H = 256, 116


def periodic(x, waves):
    """A height made of sine waves whose periods divide the tile width, so x and x + 256 agree."""
    return sum(a * math.sin(2 * math.pi * k * x / W + p) for a, k, p in waves)


def mountains():
    c = Canvas(W, H)
    rnd = random.Random(3)
    # peaks as (x, summit y, half width); the far ones first so nearer ones overlap them
    peaks = [(20, 30, 46), (70, 14, 52), (128, 40, 40), (170, 22, 50), (226, 34, 44), (100, 52, 36), (200, 50, 40)]
    jag = [round(periodic(x, [(1.5, 11, 0.4), (1.0, 23, 1.3), (0.6, 41, 2.2)])) for x in range(W)]
    for px, top, hw in peaks:
        snow_line = top + 10 + rnd.randint(0, 4)
        for shift in (-W, 0, W):
            cx = px + shift
            for x in range(cx - hw, cx + hw + 1):
                if not 0 <= x < W:
                    continue
                d = abs(x - cx) / hw
                y_edge = round(top + (H - top) * 0.9 * d ** 1.15) + jag[x]
                for y in range(max(0, y_edge), H):
                    lit = x < cx - (y - top) * 0.08
                    k = "stone3" if lit else "stone2"
                    if y < snow_line + jag[x] * 2 - (2 if lit else 0):
                        k = "stone4" if lit else "stone3"
                    c.set(x, y, k)
                if 0 <= y_edge < H:
                    c.set(x, y_edge, "stone4" if x < cx else c.get(x, y_edge))
    # gullies: short dark streaks down the shaded faces
    for x in range(0, W, 7):
        y0 = next((y for y in range(H) if c.get(x, y)), H)
        for y in range(y0 + 6, min(H, y0 + 20)):
            if c.get(x, y) == "stone2":
                c.set(x, y, "stone1")
    for i, y in enumerate(range(80, H, 6)):         # haze thickening toward the valley floor
        c.dither(0, y, W, 6, "stone1", min(6, 1 + i), only_on=("stone2", "stone3"))
        if y >= 98:
            c.dither(0, y, W, 6, "blue2", 2 + (y - 98) // 3, only_on=("stone1", "stone2", "stone3"))
    return c


def spooky():
    c = Canvas(W, H)
    waves = [(6, 1, 0.5), (4, 2, 2.0), (2, 5, 1.0)]
    hs = [round(82 + periodic(x, waves)) for x in range(W)]
    rnd = random.Random(5)
    # ruined tower on the rise
    tx = 60
    c.rect(tx, 28, 20, 60, "stone2")
    c.vline(tx, 28, 88, "stone3")
    c.vline(tx + 19, 28, 88, "stone1")
    for i, bx in enumerate(range(tx, tx + 20, 5)):          # broken battlements
        c.rect(bx, 22 + (i * 3) % 5, 3, 7, "stone2")
    c.poly([(tx + 12, 28), (tx + 20, 26), (tx + 20, 40)], None)
    c.rect(tx + 8, 44, 4, 7, "shadow")                        # dark windows
    c.rect(tx + 6, 62, 3, 6, "shadow")
    c.rect(tx + 12, 70, 3, 5, "gold2")                        # one still lit
    for y in range(30, 88, 6):
        c.hline(tx + 1, tx + 18, y, "stone1")
    # hills
    for x in range(W):
        for y in range(hs[x], H):
            c.set(x, y, "violet1" if y - hs[x] > 1 else "stone2")
    c.dither(0, 92, W, 24, "shadow", 4, only_on=("violet1",))
    # dead trees: bare forks
    for x0 in (14, 38, 112, 150, 176, 214, 240):
        base = hs[x0]
        hgt = 18 + rnd.randint(0, 16)
        c.line(x0, base, x0, base - hgt, "stone1", 2)
        for j in range(3):
            y = base - hgt + 4 + j * 5
            d = rnd.choice((-1, 1))
            c.line(x0, y, x0 + d * (5 + rnd.randint(0, 5)), y - 4 - rnd.randint(0, 4), "stone1")
            c.line(x0 + d * 3, y - 2, x0 + d * 3, y - 6, "stone1")
    # gravestones
    for x0 in (96, 128, 196):
        base = hs[x0]
        c.rect(x0, base - 6, 4, 7, "stone3")
        c.hline(x0 + 1, x0 + 2, base - 7, "stone3")
        c.vline(x0 + 3, base - 5, base, "stone1")
    return c


def treeline():
    # dusk silhouettes in violet, so Jim's green stands out against the forest behind him
    c = Canvas(W, H)
    rnd = random.Random(11)
    waves = [(5, 1, 1.2), (3, 3, 0.2), (2, 7, 2.0)]
    hs = [round(70 + periodic(x, waves)) for x in range(W)]
    for x in range(W):
        for y in range(hs[x], H):
            c.set(x, y, "violet0")
    # pointed firs and round crowns along the ridge; drawn at x and x - W so the seam matches
    items = []
    x = 0
    while x < W:
        items.append((x, rnd.choice(("fir", "fir", "round")), rnd.randint(14, 30)))
        x += rnd.randint(7, 13)
    for x0, kind, hgt in items:
        for shift in (0, -W, W):
            xx = x0 + shift
            base = hs[x0 % W] + 4
            if kind == "fir":
                c.poly([(xx, base - hgt), (xx + 7, base), (xx - 7, base)], "violet0")
                c.poly([(xx, base - hgt), (xx - 7, base), (xx - 2, base)], "violet1")
                c.vline(xx, base - hgt + 2, base, "violet0")
            else:
                c.ellipse(xx, base - hgt * 0.6, 8, hgt * 0.5, "violet0")
                c.ellipse(xx - 2, base - hgt * 0.6 - 2, 5, hgt * 0.35, "violet1")
    for x in range(W):
        for y in range(H):
            if c.get(x, y) == "violet0" and c.get(x, y - 1) is None:
                c.set(x, y, "violet1")
    c.dither(0, 84, W, 32, "red0", 5, only_on=("violet0", "violet1"))
    return c


def build():
    return [
        Art("mountains.png", mountains()),
        Art("backdrop_spooky.png", spooky()),
        Art("trees.png", treeline()),
    ]
