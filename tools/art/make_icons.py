#!/usr/bin/env python3
"""Draws the game's application icon: a drawn bow and arrow over a round blue shield.

    python3 tools/art/make_icons.py            # assets/icons/quiverhold-<size>.png and the .ico
    python3 tools/art/make_icons.py --view out.png   # also every size side by side, zoomed

Small sizes are drawn at their own size so each pixel is placed; 64 and up are the 32-pixel
drawing scaled up whole, in the chunky look of the rest of the set. The Windows icon holds every
size as PNG.
"""

import argparse
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import png  # noqa: E402
from canvas import Canvas  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
OUT_DIR = os.path.join(ROOT, "assets", "icons")
ICO = os.path.join(ROOT, "packaging", "windows", "quiverhold.ico")
SIZES = [16, 24, 32, 48, 64, 128, 256]
DRAWN_UP_TO = 48


def _bezier(p0, p1, p2, t):
    u = 1 - t
    return (u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
            u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1])


def draw(s):
    """The icon at s x s pixels."""
    c = Canvas(s, s)
    k = s / 32.0                       # the 32-pixel drawing is the reference
    mid = (s - 1) / 2 + 0.5
    # the shield: blue field, darker lower half by dither, a gold rim lit from the top left
    r = s * 0.47
    c.disc(mid, mid, r, "blue1")
    c.dither(0, int(mid), s, s, "blue0", 8, only_on=("blue1",))
    c.ring(mid, mid, r - max(1.0, 1.6 * s / 32.0), "blue2", max(1.0, s / 32.0))
    for y in range(s):
        for x in range(s):
            if c.get(x, y) == "blue2" and x + y > s * 0.8:
                c.set(x, y, "blue1" if y < mid else "blue0")
    rim = max(1.0, 1.6 * k)
    c.ring(mid, mid, r, "gold1", rim)
    for y in range(s):
        for x in range(s):
            if c.get(x, y) == "gold1" and x + y < s * 0.9:
                c.set(x, y, "gold2")

    # the arrow on the diagonal, head to the top right
    d = (1 / math.sqrt(2), -1 / math.sqrt(2))
    p = (-d[1], d[0])                  # perpendicular, toward the lower right
    tail = (s * 0.20, s * 0.80)
    head = (s * 0.80, s * 0.20)
    width = max(1, round(k))
    c.line(tail[0], tail[1], head[0] - d[0] * 2 * k, head[1] - d[1] * 2 * k, "wood3", width)
    # arrowhead: a small triangle
    hl = max(2.0, 3.2 * k)
    base = (head[0] - d[0] * hl, head[1] - d[1] * hl)
    c.poly([(head[0] + d[0] * 0.8, head[1] + d[1] * 0.8),
            (base[0] + p[0] * hl * 0.6, base[1] + p[1] * hl * 0.6),
            (base[0] - p[0] * hl * 0.6, base[1] - p[1] * hl * 0.6)], "stone4")
    # fletching: two red vanes at the tail
    for side in (1, -1):
        for j in range(max(1, round(3 * k))):
            fx = tail[0] + d[0] * (j + 1) + p[0] * side * max(1, round(1.5 * k))
            fy = tail[1] + d[1] * (j + 1) + p[1] * side * max(1, round(1.5 * k))
            c.rect(int(fx), int(fy), width, width, "red2")

    # the bow, drawn: stave bending forward along the arrow, string back to the nock
    grip = (s * 0.56, s * 0.44)
    span = s * 0.36
    tips = [(grip[0] + p[0] * span * side - d[0] * s * 0.12,
             grip[1] + p[1] * span * side - d[1] * s * 0.12) for side in (1, -1)]
    ctrl = (grip[0] + d[0] * s * 0.10, grip[1] + d[1] * s * 0.10)
    nock = (tail[0] + d[0] * s * 0.16, tail[1] + d[1] * s * 0.16)
    for t_ in tips:
        c.line(t_[0], t_[1], nock[0], nock[1], "stone3")
    thick = max(1, round(1.6 * k))
    steps = int(s * 3)
    for i in range(steps + 1):
        x, y = _bezier(tips[0], ctrl, tips[1], i / steps)
        c.rect(int(x - (thick - 1) / 2), int(y - (thick - 1) / 2), thick, thick, "wood2")
    # lit edge of the stave on its upper-left side, grip wrapped in red
    for i in range(steps + 1):
        x, y = _bezier(tips[0], ctrl, tips[1], i / steps)
        if thick > 1:
            c.set(int(x - (thick - 1) / 2), int(y - (thick - 1) / 2), "wood3")
    gx, gy = _bezier(tips[0], ctrl, tips[1], 0.5)
    c.rect(int(gx - thick / 2), int(gy - thick / 2), thick + 1, thick + 1, "red1")
    for t_ in tips:
        c.rect(int(t_[0]), int(t_[1]), thick, thick, "gold2")

    art = Canvas(s, s)
    art.blit(c, 0, 0)
    art.outline("ink")
    art.blit(c, 0, 0)
    return art


def icon(size):
    if size <= DRAWN_UP_TO:
        return draw(size)
    return draw(32).scaled(size // 32)


def ico_bytes(pngs):
    """A Windows .ico holding each (size, png bytes) entry as PNG."""
    head = struct.pack("<HHH", 0, 1, len(pngs))
    offset = 6 + 16 * len(pngs)
    dirs, data = b"", b""
    for size, blob in pngs:
        dim = 0 if size >= 256 else size
        dirs += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(blob), offset + len(data))
        data += blob
    return head + dirs + data


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--view", help="also write every size side by side, zoomed, to this path")
    ap.add_argument("--zoom", type=int, default=4)
    args = ap.parse_args()
    os.makedirs(OUT_DIR, exist_ok=True)
    pngs = []
    arts = []
    for size in SIZES:
        a = icon(size)
        blob = png.encode(a.w, a.h, a.rows_rgba())
        path = os.path.join(OUT_DIR, f"quiverhold-{size}.png")
        with open(path, "wb") as f:
            f.write(blob)
        print(f"wrote {os.path.relpath(path, ROOT)} ({size}x{size})")
        pngs.append((size, blob))
        arts.append(a)
    with open(ICO, "wb") as f:
        f.write(ico_bytes(pngs))
    print(f"wrote {os.path.relpath(ICO, ROOT)} ({len(pngs)} sizes)")
    if args.view:
        z = args.zoom
        small = [a for a in arts if a.w <= 64]
        v = Canvas(sum(a.w * z + 8 for a in small) + 8 + 256 + 8, 256 + 16, "stone1")
        x = 8
        for a in small:
            v.blit(a.scaled(z), x, 8)
            x += a.w * z + 8
        v.blit(arts[-1], x, 8)
        png.write(args.view, v.w, v.h, v.rows_rgba())
        print(f"wrote view {args.view}")


if __name__ == "__main__":
    main()
