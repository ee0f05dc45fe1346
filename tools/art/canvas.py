"""A pixel canvas holding palette keys, with the drawing primitives every sprite source uses."""

import math

from palette import PALETTE, rgba

# 4x4 ordered-dither thresholds (0..15): the only kind of dithering the set uses.
BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


class Canvas:
    """w x h pixels; each is None (transparent), a palette key, or (key, alpha)."""

    def __init__(self, w, h, fill=None):
        self.w, self.h = w, h
        self.p = [fill] * (w * h)

    # --- single pixels -------------------------------------------------
    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.p[y * self.w + x]
        return None

    def set(self, x, y, c):
        x, y = int(x), int(y)
        if 0 <= x < self.w and 0 <= y < self.h:
            if c is not None:
                assert (c[0] if isinstance(c, tuple) else c) in PALETTE, c
            self.p[y * self.w + x] = c

    def opaque(self, x, y):
        return self.get(x, y) is not None

    # --- shapes ---------------------------------------------------------
    def rect(self, x, y, w, h, c):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.set(xx, yy, c)

    def hline(self, x0, x1, y, c):
        for x in range(min(x0, x1), max(x0, x1) + 1):
            self.set(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        x0, y0, x1, y1 = int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            if width == 1:
                self.set(x0, y0, c)
            else:
                self.rect(x0 - (width - 1) // 2, y0 - (width - 1) // 2, width, width, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def ellipse(self, cx, cy, rx, ry, c):
        """Filled ellipse; centres on half pixels work (cx=3.5 spans 0..7 evenly)."""
        for y in range(int(math.floor(cy - ry)), int(math.ceil(cy + ry)) + 1):
            for x in range(int(math.floor(cx - rx)), int(math.ceil(cx + rx)) + 1):
                ddx = (x + 0.5 - cx) / max(rx, 0.01)
                ddy = (y + 0.5 - cy) / max(ry, 0.01)
                if ddx * ddx + ddy * ddy <= 1.0:
                    self.set(x, y, c)

    def disc(self, cx, cy, r, c):
        self.ellipse(cx, cy, r, r, c)

    def ring(self, cx, cy, r, c, thick=1.0):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if r - thick <= d <= r:
                    self.set(x, y, c)

    def poly(self, pts, c):
        """Filled polygon by scanlines at pixel centres."""
        ys = [p[1] for p in pts]
        for y in range(int(math.floor(min(ys))), int(math.ceil(max(ys))) + 1):
            yc = y + 0.5
            xs = []
            for i in range(len(pts)):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(int(math.ceil(xs[i] - 0.5)), int(math.floor(xs[i + 1] - 0.5)) + 1):
                    self.set(x, y, c)

    def grid(self, rows, keys, x=0, y=0):
        """Paste a pixel grid: each character of `rows` maps through `keys`; '.' and ' ' are clear."""
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch in ".  ":
                    continue
                self.set(x + i, y + j, keys[ch])

    # --- region operations ---------------------------------------------
    def dither(self, x, y, w, h, c, level, only_on=None):
        """Ordered dither of colour c over a rectangle; level 0..16 is how many of 16 pixels get it."""
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                if BAYER4[yy % 4][xx % 4] < level:
                    if only_on is None or self.get(xx, yy) in only_on:
                        self.set(xx, yy, c)

    def replace(self, old, new, region=None):
        x0, y0, x1, y1 = region if region else (0, 0, self.w, self.h)
        for yy in range(y0, y1):
            for xx in range(x0, x1):
                if self.get(xx, yy) == old:
                    self.set(xx, yy, new)

    def outline(self, c="ink", diagonal=False):
        """A 1-px outline of colour c around everything opaque."""
        marks = []
        nbrs = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diagonal:
            nbrs += [(1, 1), (-1, -1), (1, -1), (-1, 1)]
        for y in range(self.h):
            for x in range(self.w):
                if self.get(x, y) is None and any(self.get(x + a, y + b) is not None for a, b in nbrs):
                    marks.append((x, y))
        for x, y in marks:
            self.set(x, y, c)

    def light(self, colour, hi, lo, region=None):
        """Light from the top left: pixels of `colour` bordering something else up/left get `hi`,
        down/right get `lo`. Gives blobs a lit edge and a shaded edge in flat steps."""
        x0, y0, x1, y1 = region if region else (0, 0, self.w, self.h)
        changes = []
        for y in range(y0, y1):
            for x in range(x0, x1):
                if self.get(x, y) != colour:
                    continue
                if hi and (self.get(x - 1, y) != colour or self.get(x, y - 1) != colour):
                    changes.append((x, y, hi))
                elif lo and (self.get(x + 1, y) != colour or self.get(x, y + 1) != colour):
                    changes.append((x, y, lo))
        for x, y, k in changes:
            self.set(x, y, k)

    def blit(self, src, x, y, flip=False, only_opaque=True):
        for j in range(src.h):
            for i in range(src.w):
                v = src.get(src.w - 1 - i if flip else i, j)
                if v is not None or not only_opaque:
                    self.set(x + i, y + j, v)

    def crop(self, x, y, w, h):
        out = Canvas(w, h)
        for j in range(h):
            for i in range(w):
                out.p[j * w + i] = self.get(x + i, y + j)
        return out

    def flipped(self):
        out = Canvas(self.w, self.h)
        out.blit(self, 0, 0, flip=True)
        return out

    def rotated(self, deg, cx, cy, w=None, h=None, ox=0, oy=0):
        """Nearest-neighbour rotation about (cx, cy) onto a canvas of w x h; (ox, oy) moves the result."""
        w, h = w or self.w, h or self.h
        out = Canvas(w, h)
        a = math.radians(deg)
        ca, sa = math.cos(a), math.sin(a)
        for y in range(h):
            for x in range(w):
                dx, dy = x + 0.5 - cx - ox, y + 0.5 - cy - oy
                sx = ca * dx + sa * dy + cx
                sy = -sa * dx + ca * dy + cy
                out.p[y * w + x] = self.get(int(math.floor(sx)), int(math.floor(sy)))
        return out

    def scaled(self, k):
        out = Canvas(self.w * k, self.h * k)
        for y in range(out.h):
            for x in range(out.w):
                out.p[y * out.w + x] = self.p[(y // k) * self.w + x // k]
        return out

    def rows_rgba(self):
        rows = []
        for y in range(self.h):
            row = bytearray()
            for x in range(self.w):
                v = self.p[y * self.w + x]
                if v is None:
                    row += b"\0\0\0\0"
                elif isinstance(v, tuple):
                    row += bytes(rgba(v[0], v[1]))
                else:
                    row += bytes(rgba(v))
            rows.append(bytes(row))
        return rows


def sheet(frames, cols):
    """Lay equal frames out left to right, top to bottom."""
    fw, fh = frames[0].w, frames[0].h
    rows = (len(frames) + cols - 1) // cols
    out = Canvas(fw * cols, fh * rows)
    for i, f in enumerate(frames):
        out.blit(f, (i % cols) * fw, (i // cols) * fh)
    return out


def vgradient(c, x, y, w, h, keys, dither_band=True):
    """A sky in flat bands from keys[0] at the top to keys[-1] at the bottom, with a dithered seam
    between neighbouring bands."""
    n = len(keys)
    band = h / n
    for i, k in enumerate(keys):
        y0 = y + int(round(i * band))
        y1 = y + int(round((i + 1) * band))
        c.rect(x, y0, w, y1 - y0, k)
        if dither_band and i + 1 < n:
            seam = max(2, min(8, (y1 - y0) // 3))
            c.dither(x, y1 - seam, w, seam, keys[i + 1], 4)
            c.dither(x, y1, w, seam, k, 4)
