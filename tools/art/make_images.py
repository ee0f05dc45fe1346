#!/usr/bin/env python3
"""Regenerates every image of assets/images/ from the sprite sources in tools/art/sprites/.

    python3 tools/art/make_images.py                 # write all images and tools/art/credits.tsv
    python3 tools/art/make_images.py --contact out.png   # also a review sheet, every image at 2x
    python3 tools/art/make_images.py --only crown.png --zoom 8 --view /tmp/crown.png
"""

import argparse
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import png  # noqa: E402
from canvas import Canvas  # noqa: E402
from font import draw_text, text_width  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
OUT_DIR = os.path.join(ROOT, "assets", "images")

# Order matters only for the contact sheet: small props first, screens last.
SOURCES = ["items", "props", "fires", "characters", "enemies", "bird", "horse", "trees",
           "backdrops", "setpieces", "screens"]


def build_all(only=None):
    arts = []
    for mod_name in SOURCES:
        mod = importlib.import_module("sprites." + mod_name)
        for art in mod.build():
            if only and art.name not in only:
                continue
            art.source = os.path.relpath(mod.__file__, ROOT)
            arts.append(art)
    return arts


def contact_sheet(arts, max_w=2600):
    """Every image at 2x with its name; sheets get a grid and frame numbers."""
    pad, label_h = 12, 18
    placed, x, y, row_h = [], pad, pad, 0
    for a in arts:
        w, h = a.canvas.w * 2, a.canvas.h * 2 + label_h
        if x + w + pad > max_w and x > pad:
            x, y, row_h = pad, y + row_h + pad, 0
        placed.append((a, x, y))
        x += max(w, text_width(a.name, 2)) + pad
        row_h = max(row_h, h)
    sheet = Canvas(max_w, y + row_h + pad, "stone1")
    for a, px, py in placed:
        draw_text(sheet, a.name, px, py, "stone4", 2, shadow="ink")
        big = a.canvas.scaled(2)
        sheet.rect(px, py + label_h, big.w, big.h, "stone0")
        for j in range(0, big.h, 8):            # checker behind transparency
            for i in range(0, big.w, 8):
                if (i // 8 + j // 8) % 2:
                    sheet.rect(px + i, py + label_h + j, min(8, big.w - i), min(8, big.h - j), "shadow")
        sheet.blit(big, px, py + label_h)
        if a.frame:
            fw, fh = a.frame[0] * 2, a.frame[1] * 2
            cols, rows = a.canvas.w // a.frame[0], a.canvas.h // a.frame[1]
            for r in range(rows):
                for cidx in range(cols):
                    fx, fy = px + cidx * fw, py + label_h + r * fh
                    sheet.hline(fx, fx + fw - 1, fy, "gold1")
                    sheet.vline(fx, fy, fy + fh - 1, "gold1")
                    draw_text(sheet, str(r * cols + cidx), fx + 2, fy + 2, "gold3")
    return sheet


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--contact", help="also write a contact sheet of the whole set to this path")
    ap.add_argument("--only", nargs="*", help="build only these file names (no credits written)")
    ap.add_argument("--view", help="write a zoomed copy of the --only images, side by side, here")
    ap.add_argument("--zoom", type=int, default=4)
    args = ap.parse_args()

    arts = build_all(set(args.only) if args.only else None)
    os.makedirs(OUT_DIR, exist_ok=True)
    for a in arts:
        path = os.path.join(OUT_DIR, a.name)
        png.write(path, a.canvas.w, a.canvas.h, a.canvas.rows_rgba())
        frames = ""
        if a.frame:
            n = (a.canvas.w // a.frame[0]) * (a.canvas.h // a.frame[1])
            frames = f", {n} frames of {a.frame[0]}x{a.frame[1]}"
        print(f"wrote {os.path.relpath(path, ROOT)} ({a.canvas.w}x{a.canvas.h}{frames})")
    if not args.only:
        credits = os.path.join(HERE, "credits.tsv")
        with open(credits, "w") as f:
            for a in sorted(arts, key=lambda a: a.name):
                f.write(f"assets/images/{a.name}\ttools/art/make_images.py\t{a.source}\n")
        print(f"wrote {os.path.relpath(credits, ROOT)} ({len(arts)} lines)")
    if args.contact:
        s = contact_sheet(arts)
        png.write(args.contact, s.w, s.h, s.rows_rgba())
        print(f"wrote contact sheet {args.contact} ({s.w}x{s.h})")
    if args.view:
        z = args.zoom
        total_w = sum(a.canvas.w * z + 8 for a in arts) + 8
        total_h = max(a.canvas.h * z for a in arts) + 16
        v = Canvas(total_w, total_h, "stone1")
        x = 8
        for a in arts:
            v.blit(a.canvas.scaled(z), x, 8)
            x += a.canvas.w * z + 8
        png.write(args.view, v.w, v.h, v.rows_rgba())
        print(f"wrote view {args.view}")


if __name__ == "__main__":
    main()
