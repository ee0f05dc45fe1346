"""Renders a level preview: sky, the four tile layers back to front, and markers for objects and nodes."""

import png
import tileset
from objecttypes import TYPES
from palette import PALETTE

T = 16
MARKERS = {name: t["colour"] for name, t in TYPES.items()}  # the editor's colours


def _colour(text, fallback):
    t = (text or "").strip().lstrip("#")
    if t.lower().startswith("0x"):
        t = t[2:]
    try:
        v = int(t, 16)
    except ValueError:
        return fallback
    return ((v >> 16) & 255, (v >> 8) & 255, v & 255)


def _tile_pixels():
    pix = {}
    for name, fn in tileset.tile_list():
        t = fn()
        rows = []
        for y in range(T):
            row = []
            for x in range(T):
                c = t.px[y][x]
                row.append(None if c is None else bytes(((PALETTE[c] >> 16) & 255, (PALETTE[c] >> 8) & 255,
                                                        PALETTE[c] & 255, 255)))
            rows.append(row)
        pix[name] = rows
    return pix


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.rows = [bytearray(w * 4) for _ in range(h)]

    def fill_row(self, y, rgb):
        self.rows[y][:] = bytes((rgb[0], rgb[1], rgb[2], 255)) * self.w

    def put(self, x, y, rgba):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.rows[y][x * 4:x * 4 + 4] = rgba

    def frame(self, x, y, w, h, rgb, thick=2):
        c = bytes((rgb[0], rgb[1], rgb[2], 255))
        w, h = max(w, 4), max(h, 4)
        for k in range(thick):
            for i in range(x, x + w):
                self.put(i, y + k, c)
                self.put(i, y + h - 1 - k, c)
            for j in range(y, y + h):
                self.put(x + k, j, c)
                self.put(x + w - 1 - k, j, c)

    def line(self, x0, y0, x1, y1, rgb):
        c = bytes((rgb[0], rgb[1], rgb[2], 255))
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(0, n + 1, 2):
            self.put(x0 + (x1 - x0) * i // n, y0 + (y1 - y0) * i // n, c)


def render(level, grids, path, scale_down=2):
    """Draws the level at full size, then keeps every `scale_down`-th pixel and writes the PNG."""
    pix = _tile_pixels()
    W, H = level.width * T, level.height * T
    cv = Canvas(W, H)
    props = dict(level.properties)
    top = _colour(props.get("gradient_1"), (40, 40, 60))
    bottom = _colour(props.get("gradient_2"), (20, 20, 30))
    for y in range(H):
        f = (y // 8 * 8) / max(1, H - 1)
        cv.fill_row(y, tuple(int(top[i] + (bottom[i] - top[i]) * f) for i in range(3)))
    for name in ("back", "mid", "front", "collide"):
        for (cx, cy), tname in grids[name].items():
            tile = pix[tname]
            for y in range(T):
                row = cv.rows[cy * T + y]
                trow = tile[y]
                base = cx * T * 4
                for x in range(T):
                    p = trow[x]
                    if p is not None:
                        row[base + x * 4:base + x * 4 + 4] = p
    enemies = {}
    for o in level.ordered_objects():
        rgb = MARKERS.get(o["type"], (255, 0, 255))
        x, y, w, h = o["x"], o["y"], o["w"], o["h"]
        if o["type"] in ("enemy", "enemy_bow"):
            y -= 40  # where the body appears
            enemies[o["name"]] = (x + w // 2, y + h // 2)
        cv.frame(x, y, w, h, rgb, 1 if o["type"] in ("ladder", "water") else 2)
    for n in level.nodes:
        rgb = (255, 255, 255)
        for d in range(-4, 5):
            cv.put(n["x"] + d, n["y"] - 6, bytes(rgb + (255,)))
            cv.put(n["x"], n["y"] - 6 + d, bytes(rgb + (255,)))
        if n["enemy"] in enemies:
            ex, ey = enemies[n["enemy"]]
            cv.line(ex, ey, n["x"], n["y"] - 6, (255, 255, 255))
    s = scale_down
    out = []
    for y in range(0, H, s):
        src = cv.rows[y]
        row = bytearray()
        for x in range(0, W, s):
            row += src[x * 4:x * 4 + 4]
        out.append(row)
    png.write(path, (W + s - 1) // s, (H + s - 1) // s, out)


DIGITS = {  # 3 x 5 pixel digits for the tile numbers of the contact sheet
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001010010010",
    "8": "111101111101111", "9": "111101111001111",
}


def tile_sheet(path, scale=2):
    """Every tile at `scale` times its size on a checkerboard, with its tile number under it."""
    pix = _tile_pixels()
    names = [n for n, _ in tileset.tile_list()]
    cell_w, cell_h = T * scale + 8, T * scale + 12
    cols = tileset.COLUMNS
    rows = (len(names) + cols - 1) // cols
    cv = Canvas(cols * cell_w, rows * cell_h)
    for y in range(cv.h):
        cv.fill_row(y, (0x2A, 0x22, 0x38))
    ink = bytes((0xDC, 0xD8, 0xE4, 255))
    for i, name in enumerate(names):
        ox, oy = (i % cols) * cell_w + 4, (i // cols) * cell_h + 2
        for y in range(T * scale):
            for x in range(T * scale):
                p = pix[name][y // scale][x // scale]
                if p is None:
                    p = bytes((0x5C, 0x58, 0x70, 255)) if ((x // 8 + y // 8) % 2) else bytes((0x84, 0x7F, 0x96, 255))
                cv.put(ox + x, oy + y, p)
        text = str(i + 1)
        tx = ox + (T * scale - len(text) * 4) // 2
        for k, ch in enumerate(text):
            bits = DIGITS[ch]
            for j in range(15):
                if bits[j] == "1":
                    cv.put(tx + k * 4 + j % 3, oy + T * scale + 2 + j // 3, ink)
    png.write(path, cv.w, cv.h, cv.rows)
