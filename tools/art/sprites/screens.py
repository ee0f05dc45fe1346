"""The composed 800 x 600 pictures and the title: title.png (500 x 300, drawn at (150, 50) above the
buttons), menu.png, level.png (three framed level scenes over their "Enter" buttons) and help.png
(the keyboard and mouse controls)."""

from art import Art
from canvas import Canvas, vgradient
from font import GLYPHS, draw_text, text_width
from sprites import scenery
from sprites.scenery import Cast, frame, stamp, stone_wall

W, H = 800, 600


def big_letters(text, s, face=("gold3", "gold2", "gold1"), rim="wood0"):
    """Block lettering from the pixel font, each font pixel an s x s block lit from the top left."""
    mask_w = text_width(text, 1) + 2
    mask = Canvas(mask_w, 9)
    draw_text(mask, text, 1, 1, "ink")
    on = lambda x, y: mask.get(x, y) is not None  # noqa: E731
    out = Canvas(mask_w * s + 8, 9 * s + 8)
    hi, mid, lo = face
    for y in range(9):
        for x in range(mask_w):
            if not on(x, y):
                continue
            bx, by = x * s + 4, y * s + 4
            out.rect(bx, by, s, s, mid)
            if not on(x, y - 1):
                out.rect(bx, by, s, max(1, s // 3), hi)
            if not on(x - 1, y):
                out.rect(bx, by, max(1, s // 4), s, hi)
            if not on(x, y + 1):
                out.rect(bx, by + s - max(1, s // 3), s, max(1, s // 3), lo)
            if not on(x + 1, y) and on(x, y - 1):
                out.rect(bx + s - max(1, s // 5), by, max(1, s // 5), s, lo)
    # a dithered seam between the lit and the mid face
    for y in range(out.h):
        for x in range(out.w):
            if out.get(x, y) == mid and out.get(x, y - 1) == hi and x % 2 == 0:
                out.set(x, y, hi)
    shadow = Canvas(out.w, out.h)
    shadow.blit(out, 0, 0)
    shadow.outline(rim, diagonal=True)
    shadow.outline("ink", diagonal=True)
    final = Canvas(out.w + 4, out.h + 4)
    for y in range(shadow.h):                       # drop shadow down-right
        for x in range(shadow.w):
            if shadow.get(x, y):
                final.set(x + 3, y + 3, "ink")
    final.blit(shadow, 0, 0)
    return final


def title(cast):
    w, h = 500, 300
    c = Canvas(w, h)
    # a rounded stone frame holding a dusk view of the castle
    inner = scenery.courtyard(w - 24, h - 24, cast, seed=3, tower_at=0.86, wall_at=0.68)
    c.rect(4, 4, w - 8, h - 8, "stone1")
    stone_wall(c, 4, 4, w - 8, h - 8, 0, 16, 8, 9)
    stamp(c, inner, 12, 12)
    for x in range(12, w - 12):                     # inner bevel, lit top-left
        c.set(x, 11, "stone0")
        c.set(x, h - 12, "stone3")
    for y in range(12, h - 12):
        c.set(11, y, "stone0")
        c.set(w - 12, y, "stone3")
    for x in range(4, w - 4):
        c.set(x, 3, "ink")
        c.set(x, h - 4, "ink")
        c.set(x, 4, "stone3")
    for y in range(4, h - 4):
        c.set(3, y, "ink")
        c.set(w - 4, y, "ink")
        c.set(4, y, "stone3")
    for x, y in ((3, 3), (w - 4, 3), (3, h - 4), (w - 4, h - 4)):   # clip the corners round
        for dx in range(3):
            for dy in range(3 - dx):
                c.set(x + (dx if x < w // 2 else -dx), y + (dy if y < h // 2 else -dy), None)
    # banner across the sky with the name
    name = big_letters("QUIVERHOLD", 7)
    bx = (w - name.w) // 2
    by = 26
    c.rect(bx - 18, by + 6, name.w + 36, name.h - 8, "red1")
    c.rect(bx - 18, by + 6, name.w + 36, 3, "red2")
    c.rect(bx - 18, by + name.h - 5, name.w + 36, 3, "red0")
    for sx in (bx - 30, bx + name.w + 18):         # swallow-tail ends
        c.poly([(sx, by + 12), (sx + 12, by + 10), (sx + 12, by + name.h - 6), (sx, by + name.h - 4),
                (sx + 6, by + name.h // 2 + 2)], "red0")
    c.hline(bx - 18, bx + name.w + 17, by + 5, "ink")
    c.hline(bx - 18, bx + name.w + 17, by + name.h - 2, "ink")
    stamp(c, name, bx, by)
    sub = "A TALE OF BOW AND CROWN"
    sw = text_width(sub, 2)
    draw_text(c, sub, (w - sw) // 2, by + name.h + 8, "gold3", 2, shadow="ink")
    return c


def menu_picture(cast):
    """A night panorama: the castle on its hill under the mountains, Jim and his horse on the road."""
    c = Canvas(W, H)
    vgradient(c, 0, 0, W, 380, ["ink", "blue0", "blue1", "violet0", "violet1", "red1", "red2"])
    c.rect(0, 380, W, H - 380, "red2")
    scenery.stars(c, 260, 200, 8)
    c.disc(640, 80, 22, "stone3")
    c.disc(636, 76, 18, "stone4")
    c.disc(646, 88, 4, "stone3")
    c.disc(630, 70, 3, "stone3")
    cl = cast["cloud.png"].canvas
    for x, y, d in ((60, 120, 2), (300, 70, 2), (520, 150, 1), (700, 200, 1)):
        stamp(c, cl, x, y, d)
    scenery.backdrop_band(c, cast["mountains.png"], 190, 3, 0)
    scenery.backdrop_band(c, cast["mountains.png"], 236, 2, 120)
    scenery.backdrop_band(c, cast["mountains.png"], 290, 1, 60)
    c.rect(0, 404, W, H - 404, "blue1")
    # rolling hill
    import math
    for x in range(W):
        top = int(400 - 50 * math.exp(-((x - 540) / 210) ** 2) + 6 * math.sin(x / 37))
        for y in range(top, H):
            c.set(x, y, "green1" if y - top > 2 else "green2")
    c.dither(0, 470, W, 130, "green0", 6, only_on=("green1",))
    # the castle: curtain wall, two towers and the keep, lit windows
    stone_wall(c, 400, 300, 280, 72, 1, 16, 8, 31)
    scenery.battlements(c, 400, 300, 280, 1)
    for tx, ty, tw in ((380, 230, 44), (660, 240, 44), (500, 180, 80)):
        stone_wall(c, tx, ty, tw, 372 - ty, 0 if tw == 80 else 1, 16, 8, tx)
        scenery.battlements(c, tx - 2, ty, tw + 4, 0 if tw == 80 else 1)
        for wy in range(ty + 18, 340, 34):
            c.rect(tx + tw // 2 - 4, wy, 8, 12, "ink")
            c.rect(tx + tw // 2 - 3, wy + 1, 6, 11, "gold1")
            c.rect(tx + tw // 2 - 3, wy + 1, 3, 5, "gold2")
    c.poly([(516, 180), (540, 140), (564, 180)], "red1")        # the keep's roof and pennant
    c.poly([(540, 140), (564, 180), (552, 180)], "red0")
    c.vline(540, 120, 140, "wood1")
    c.poly([(541, 120), (556, 124), (541, 128)], "gold2")
    c.rect(520, 330, 40, 42, "ink")                              # gate with its portcullis
    c.ellipse(540, 332, 20, 10, "ink")
    for x in range(522, 560, 5):
        c.vline(x, 326, 371, "stone1")
    for y in range(332, 372, 6):
        c.hline(521, 559, y, "stone1")
    tor = frame(cast["torch.png"], 2)
    stamp(c, tor, 500, 340)
    stamp(c, tor, 564, 340)
    # the road down from the gate
    for y in range(372, H):
        t = (y - 372) / (H - 372)
        cx = 540 - 260 * t * t
        half = 18 + 60 * t
        c.hline(int(cx - half), int(cx + half), y, "wood2" if (y // 6) % 5 else "wood1")
    c.dither(0, 372, W, H - 372, "wood1", 3, only_on=("wood2",))
    # trees either side, Jim and his horse on the road
    stamp(c, cast["tree.png"] and frame(cast["tree.png"], 0), 40, 420)
    stamp(c, cast["tree2.png"].canvas, 110, 440, 1)
    stamp(c, cast["tree3.png"].canvas, 700, 420)
    stamp(c, frame(cast["horse.png"], 0), 250, 532)
    stamp(c, cast.jim_with_bow(16, -20, 0), 286, 520)
    stamp(c, frame(cast["birbfly.png"], 2), 350, 500, flip=True)
    return c


# ---------------------------------------------------------------- level select
FRAMES = [  # (x, y, w, h) of each scene; the "Enter" buttons sit centred under them
    (290, 84, 240, 170, "I. THE COURTYARD", "courtyard"),
    (50, 324, 240, 170, "II. THE HAUNTED WOOD", "haunted"),
    (520, 324, 240, 170, "III. THE FOREST KEEP", "keep"),
]


def gilt_frame(c, x, y, w, h):
    c.rect(x - 8, y - 8, w + 16, h + 16, "wood1")
    c.rect(x - 7, y - 7, w + 14, h + 14, "wood2")
    c.hline(x - 7, x + w + 6, y - 7, "wood3")
    c.vline(x - 7, y - 7, y + h + 6, "wood3")
    c.rect(x - 3, y - 3, w + 6, h + 6, "gold1")
    c.hline(x - 3, x + w + 2, y - 3, "gold2")
    c.vline(x - 3, y - 3, y + h + 2, "gold2")
    c.rect(x - 1, y - 1, w + 2, h + 2, "ink")
    for px, py in ((x - 6, y - 6), (x + w + 3, y - 6), (x - 6, y + h + 3), (x + w + 3, y + h + 3)):
        c.rect(px, py, 3, 3, "gold2")
        c.set(px, py, "gold3")
    for xx in range(x - 8, x + w + 8):
        c.set(xx, y - 9, "ink")
        c.set(xx, y + h + 8, "ink")
    for yy in range(y - 8, y + h + 8):
        c.set(x - 9, yy, "ink")
        c.set(x + w + 8, yy, "ink")


def plaque(c, text, cx, y):
    tw = text_width(text, 2)
    x = cx - tw // 2 - 8
    c.rect(x, y, tw + 16, 20, "ink")
    c.rect(x + 1, y + 1, tw + 14, 18, "wood1")
    c.hline(x + 1, x + tw + 14, y + 1, "wood2")
    draw_text(c, text, x + 8, y + 3, "gold3", 2, shadow="wood0")


def hall_backdrop(c, seed):
    """A dark hall wall with banners, the ground the framed scenes hang on."""
    stone_wall(c, 0, 0, W, H, 2, 32, 16, seed)
    for x in range(0, W, 2):                        # a darker vignette at the top and bottom
        for y in range(0, 12):
            if (x + y) % 2 == 0:
                c.set(x + y % 2, y, "ink")
        for y in range(H - 10, H):
            if (x + y) % 2 == 0:
                c.set(x + y % 2, y, "ink")


def banner(c, x, y, w, h, emblem=None):
    c.rect(x, y, w, h, "red1")
    c.vline(x, y, y + h - 1, "red2")
    c.vline(x + w - 1, y, y + h - 1, "red0")
    c.poly([(x, y + h), (x + w / 2, y + h - 10), (x + w, y + h), (x + w, y + h + 10), (x + w / 2, y + h),
            (x, y + h + 10)], "red1")
    c.rect(x - 3, y - 3, w + 6, 3, "wood1")
    c.hline(x - 3, x + w + 2, y - 3, "wood2")
    if emblem:
        stamp(c, emblem, x + (w - emblem.w) // 2, y + 16)


def level_select(cast):
    c = Canvas(W, H)
    hall_backdrop(c, 17)
    head = "CHOOSE YOUR QUEST"
    hw = text_width(head, 3)
    draw_text(c, head, (W - hw) // 2, 16, "gold3", 3, shadow="ink", outline=None)
    for x, y, w, h, label, fn in FRAMES:
        gilt_frame(c, x, y, w, h)
        stamp(c, getattr(scenery, fn)(w, h, cast), x, y)
        plaque(c, label, x + w // 2, y - 34)
    # between the lower frames: banners with the crown and a pair of torches
    crown = frame(cast["crown.png"], 0)
    banner(c, 370, 330, 80, 120, crown)
    tor = frame(cast["torch.png"], 0)
    for tx in (318, 486):
        stamp(c, tor, tx, 370)
    return c


# ---------------------------------------------------------------- help
KEY_ROWS = [  # (keys, text)
    (["A", "D"], "MOVE JIM LEFT AND RIGHT"),
    (["W", "S"], "CLIMB UP AND DOWN LADDERS"),
    (["SPACE"], "JUMP"),
    (["MOUSE"], "AIM THE BOW"),
    (["LEFT CLICK"], "HOLD TO DRAW THE BOW, RELEASE TO FIRE"),
    (["F"], "SEND OUT OR CALL BACK JIM'S BIRD"),
    (["<", "^", "~", ">"], "FLY THE BIRD WITH THE ARROW KEYS"),
    (["ESC"], "BACK TO THE MENU"),
    (["K"], "GIVE UP AND TRY AGAIN"),
]


def keycap(c, x, y, label):
    tw = text_width(label, 2)
    w = max(26, tw + 12)
    c.rect(x, y, w, 26, "ink")
    c.rect(x + 1, y + 1, w - 2, 24, "stone2")
    c.rect(x + 2, y + 2, w - 4, 19, "stone4")
    c.rect(x + 3, y + 3, w - 6, 17, "stone3")
    c.hline(x + 2, x + w - 3, y + 2, "stone4")
    draw_text(c, label, x + (w - tw) // 2, y + 5, "ink", 2)
    return w


def parchment(c, x, y, w, h):
    c.rect(x, y, w, h, "ink")
    c.rect(x + 1, y + 1, w - 2, h - 2, "wood3")
    c.rect(x + 4, y + 4, w - 8, h - 8, "skin2")
    c.dither(x + 4, y + 4, w - 8, 6, "wood3", 6)
    c.dither(x + 4, y + h - 10, w - 8, 6, "wood3", 6)
    c.dither(x + 4, y + 4, 6, h - 8, "wood3", 4)
    c.dither(x + w - 10, y + 4, 6, h - 8, "wood3", 4)


def help_picture(cast):
    c = Canvas(W, H)
    hall_backdrop(c, 23)
    draw_text(c, "HOW TO PLAY", 220, 16, "gold3", 3, shadow="ink")
    parchment(c, 20, 55, 760, 370)
    y = 66
    for keys, text in KEY_ROWS:
        x = 40
        for i, k in enumerate(keys):
            if i:
                x += 4
            x += keycap(c, x, y, k)
        draw_text(c, text, 250, y + 6, "ink", 2)
        draw_text(c, "-", 226, y + 6, "wood1", 2)
        y += 39
    # the goal, told in pictures along the bottom
    parchment(c, 20, 435, 760, 150)
    draw_text(c, "TAKE THE CROWN AND BRING IT BACK", 330, 452, "ink", 2)
    draw_text(c, "TO YOUR HORSE TO WIN THE LEVEL.", 330, 474, "ink", 2)
    draw_text(c, "MIND THE SWORDS AND THE ARCHERS!", 330, 508, "red1", 2)
    draw_text(c, "KEYS 1-4 OR LB/RB: CHOOSE A BOW", 330, 542, "wood1", 2)
    ground = 560
    c.hline(40, 310, ground, "wood2")
    stamp(c, frame(cast["horse.png"], 0), 44, ground - 32)
    stamp(c, cast.jim_with_bow(0, -20, 8), 100, ground - 44)
    stamp(c, frame(cast["birbfly.png"], 0), 150, ground - 58)
    stamp(c, frame(cast["crown.png"], 1), 196, ground - 32)
    wp = frame(cast["win_arrow.png"], 0)
    stamp(c, wp, 176, ground - 24, flip=True)
    stamp(c, scenery.sword_soldier(cast, 4, 30), 226, ground - 42, flip=True)
    stamp(c, frame(cast.archer, 4), 280, ground - 30, flip=True)
    return c


def build():
    cast = Cast()
    return [
        Art("title.png", title(cast)),
        Art("menu.png", menu_picture(cast)),
        Art("level.png", level_select(cast)),
        Art("help.png", help_picture(cast)),
    ]
