"""Arrows, particles, the cursor, the win pointer, the bows in hand, the bow icons and the sword."""

import math

from art import Art
from canvas import Canvas, sheet

ARROW = [
    "rr...........i..",
    "grr..........sl.",
    "wwwwwwwwwwwwwsll",
    "grr..........ss.",
    "rr...........i..",
]
ARROW_KEYS = {"r": "red2", "g": "red3", "w": "wood3", "s": "stone2", "l": "stone4", "i": "stone1"}


def arrow(fire=False):
    c = Canvas(16, 5)
    c.grid(ARROW, ARROW_KEYS)
    c.set(12, 2, "wood2")
    if fire:
        # a burning rag bound behind the head
        c.grid(["..yo",
                ".yYr",
                "oYYr",
                ".yYr",
                "..yo"], {"y": "gold2", "Y": "gold3", "o": "red2", "r": "red3"}, 9, 0)
    return c


def particle_star():
    c = Canvas(5, 5)
    c.grid(["..a..",
            "..b..",
            "abcba",
            "..b..",
            "..a.."], {"a": "gold1", "b": "gold2", "c": "gold3"})
    return c


def flame_particle():
    c = Canvas(4, 4)
    c.grid([".oo.",
            "oyyo",
            "oyYo",
            ".oo."], {"o": "red2", "y": "gold2", "Y": "gold3"})
    return c


def smoke_particle():
    c = Canvas(8, 8)
    c.disc(4, 4, 3.9, ("stone2", 150))
    c.disc(3.5, 3.5, 2.6, ("stone3", 150))
    c.disc(3, 3, 1.2, ("stone4", 140))
    return c


def cursor():
    c = Canvas(15, 15)
    c.ring(7.5, 7.5, 6.0, "stone4", 1.3)
    for i in range(15):                      # gaps in the ring where the cross arms pass
        for j in (6, 7, 8):
            if abs(i - 7) > 2:
                c.set(i, j, None)
                c.set(j, i, None)
    for i in list(range(0, 5)) + list(range(10, 15)):
        c.set(i, 7, "stone4")
        c.set(7, i, "stone4")
    c.set(7, 7, "red2")
    # outline in ink so the crosshair shows on pale sky as on dark stone
    out = Canvas(15, 15)
    out.blit(c, 0, 0)
    out.outline("ink")
    out.blit(c, 0, 0)
    return out


def win_arrow_frames():
    frames = []
    # Sky blue, so the way home never reads as the golden bird: a light body that stands out on
    # the dark slate walls, inside a full ink outline (corners too) that holds it against the
    # bright skies. The dart moves at most 3 px, so the outline stays inside the 11 px frame.
    shape = ["LL....",
             ".LL...",
             "..LLL.",
             "...LLL",
             "..SSS.",
             ".SS...",
             "SS...."]
    for k in range(6):
        f = Canvas(11, 11)
        off = [3, 2, 2, 1, 1, 0][k]           # played 5..0, so the arrow darts forward
        body = Canvas(11, 11)
        # lit from the top left: the upper arm light, the lower one a step darker
        body.grid(shape, {"L": "blue3", "S": "blue2"}, 1 + off, 2)
        body.grid(["#", "#", "#"], {"#": "stone4"}, 1 + off, 2)   # lit tips of the chevron
        tail = "blue3" if k < 3 else "blue2"
        if off >= 2:                          # a short trail behind the dart
            body.set(off - 1, 5, tail)
        f.blit(body, 0, 0)
        f.outline("ink", diagonal=True)
        f.blit(body, 0, 0)
        frames.append(f)
    return frames


# ---------------------------------------------------------------- bows in hand
PIVOT = (23.5, 15)


def _stave(c, t, tip_in, colour, hi, lo, thick, grip_y=8):
    """The bow stave from tip to tip through the grip; t = 0 at rest .. 1 fully drawn."""
    half = 20.5 - tip_in * t
    tip_y = 15 + 3 * t
    pts = []
    for i in range(-int(half * 4), int(half * 4) + 1):
        dx = i / 4
        u = abs(dx) / half
        y = grip_y + (tip_y - grip_y) * (u ** 1.6)
        pts.append((23.5 + dx, y))
    for x, y in pts:
        u = abs(x - 23.5) / half
        w = thick if u < 0.55 else max(1, thick - 1)
        for k in range(w):
            c.set(int(x), int(y) + k, colour)
    for x, y in pts:
        c.set(int(x), int(y) - 1, c.get(int(x), int(y) - 1) or None)
    # lit upper edge, shaded underside
    c.light(colour, hi, lo)
    tips = (int(23.5 - half), int(tip_y)), (int(23.5 + half), int(tip_y))
    return tips


def _arrow_up(c, x, nock_y, length=14, head="stone4", fletch="red2", slant=0.0):
    """An arrow nocked at (x, nock_y) pointing up (tilted by `slant` px per px)."""
    for k in range(length - 2):
        c.set(round(x + slant * k), nock_y - k, "wood3")
    tx, ty = x + slant * (length - 1), nock_y - length + 1
    c.set(round(tx), ty, head)
    c.set(round(x + slant * (length - 2)) - 1, ty + 1, "stone2")
    c.set(round(x + slant * (length - 2)), ty + 1, head)
    c.set(round(x + slant * (length - 2)) + 1, ty + 1, "stone2")
    c.set(round(x) - 1, nock_y - 1, fletch)
    c.set(round(x) + 1, nock_y - 1, fletch)
    c.set(round(x) - 1, nock_y - 2, fletch)
    c.set(round(x) + 1, nock_y - 2, fletch)


def bow_frame(k, kind):
    t = k / 15.0
    c = Canvas(47, 24)
    body = Canvas(47, 24)
    if kind == "basic":
        tips = _stave(body, t, 3, "wood2", "wood3", "wood1", 2)
    elif kind == "triple":
        tips = _stave(body, t, 3, "wood1", "wood2", "wood0", 2)
        for gx in (12, 35):                                   # gilded limb fittings
            body.set(gx, int(8 + 7 * t * 0 + (7 + 3 * t) * ((abs(gx - 23.5) / (20.5 - 3 * t)) ** 1.6)), "gold2")
    elif kind == "shotgun":
        tips = _stave(body, t, 2, "stone1", "stone3", "stone0", 3, grip_y=7)
    else:  # automatic: a short heavy crossbow-like repeater, bold enough to read at 0.3 scale
        tips = _stave(body, t, 5, "stone2", "stone4", "stone0", 4, grip_y=6)
    nock_y = int(round(15 + 7 * t))
    # string
    for (tx, ty) in tips:
        body.line(tx, ty, 23.5 if tx < 23 else 24, nock_y, "stone4")
    if kind == "automatic":
        # stock and drum magazine along the arrow line
        body.rect(21, 7, 6, 16, "wood1")
        body.rect(22, 7, 4, 16, "wood2")
        body.vline(22, 7, 22, "wood3")
        body.disc(24, 12, 4.5, "stone1")
        body.disc(23.5, 11.5, 3.0, "stone2")
        body.disc(23, 11, 1.2, "stone4")
        body.rect(22, 1, 4, 5, "stone3")
        body.rect(23, 0, 2, 2, "stone4")
    # grip wrap and the holding glove
    gy = 7 if kind in ("shotgun",) else 8
    body.rect(22, gy, 4, 3, "red1")
    body.set(22, gy, "red2")
    body.rect(22, gy + 3, 4, 4, "wood1")                    # forearm in a leather bracer
    body.vline(22, gy + 3, gy + 6, "wood2")
    if k > 0:
        if kind == "triple":
            for s in (-0.28, 0.0, 0.28):
                _arrow_up(body, 23.5 + s * 0 , nock_y, 14, "gold3" if s == 0 else "stone4", "red2", s)
        elif kind == "shotgun":
            for s in (-0.5, -0.25, 0.0, 0.25, 0.5):
                _arrow_up(body, 23.5, nock_y, 13, "stone4", "blue2", s)
        elif kind == "automatic":
            _arrow_up(body, 23.5, min(nock_y, 22), 16, "stone4", "gold2")
        else:
            _arrow_up(body, 23.5, nock_y, 14)
        # the drawing hand on the string
        body.rect(22, nock_y, 4, 2, "wood1")
        body.set(22, nock_y, "wood2")
    c.blit(body, 0, 0)
    c.outline("ink")
    c.blit(body, 0, 0)
    return c


def bow_sheet(kind):
    return sheet([bow_frame(k, kind) for k in range(16)], 16)


# ---------------------------------------------------------------- icons (40 x 40)
ICON_LOOK = {  # backdrop, badge: each bow its own colour so the row reads at a glance
    "basic": ("blue0", 1),
    "triple": ("green0", 3),
    "automatic": ("violet0", "bolt"),
    "shotgun": ("red0", 5),
}


def icon(kind):
    back, badge = ICON_LOOK[kind]
    c = Canvas(40, 40)
    c.rect(0, 0, 40, 40, "wood0")
    c.rect(1, 1, 38, 38, "wood2")
    c.rect(2, 2, 36, 36, "wood1")
    c.hline(1, 38, 1, "wood3")
    c.vline(1, 1, 38, "wood3")
    c.rect(3, 3, 34, 34, back)
    c.dither(3, 20, 34, 17, "shadow", 6)
    for x, y in ((2, 2), (37, 2), (2, 37), (37, 37)):
        c.set(x, y, "gold2")
    # the drawn bow at full charge, tilted up-right
    b = bow_frame(15 if kind != "automatic" else 12, kind)
    rot = b.rotated(45, 23.5, 14, 40, 40, -3.5, 6)
    c.blit(rot, 0, 0)
    # a badge in the free lower-left corner: how many arrows a shot looses, or a bolt for the repeater
    mark = Canvas(40, 40)
    if badge == "bolt":
        mark.grid(["..##", ".##.", "####", "..##", ".##.", ".#.."], {"#": "gold3"}, 6, 29)
    else:
        for i in range(badge):
            mark.grid([".#.", "###", ".#.", ".#.", "#.#"], {"#": "gold3"}, 5 + 4 * i, 31)
    out = Canvas(40, 40)
    out.blit(mark, 0, 0)
    out.outline("ink")
    out.blit(mark, 0, 0)
    c.blit(out, 0, 0)
    return c


def sword():
    """22 x 22, hilt on the image centre (the turning pivot), a broad blade up to the top."""
    c = Canvas(22, 22)
    body = Canvas(22, 22)
    body.poly([(8, 11), (8, 3), (11, 0), (14, 3), (14, 11)], "stone3")
    body.light("stone3", "stone4", "stone1")
    body.vline(11, 2, 10, "stone2")                          # fuller down the blade
    body.rect(5, 11, 12, 2, "gold1")                          # cross guard
    body.hline(5, 16, 11, "gold2")
    body.rect(10, 13, 2, 5, "wood1")                          # grip
    body.set(10, 14, "wood2")
    body.set(10, 16, "wood2")
    body.rect(9, 18, 4, 2, "gold1")                           # pommel
    body.set(9, 18, "gold2")
    c.blit(body, 0, 0)
    c.outline("ink")
    c.blit(body, 0, 0)
    return c


def build():
    return [
        Art("arrow.png", arrow()),
        Art("arrow_fire.png", arrow(fire=True)),
        Art("particle_star.png", particle_star()),
        Art("flame_particle.png", flame_particle()),
        Art("smoke_Particle.png", smoke_particle()),
        Art("cursor.png", cursor()),
        Art("win_arrow.png", sheet(win_arrow_frames(), 6), (11, 11)),
        Art("bow_arm.png", bow_sheet("basic"), (47, 24)),
        Art("bow_arm_triple.png", bow_sheet("triple"), (47, 24)),
        Art("bow_arm_automatic.png", bow_sheet("automatic"), (47, 24)),
        Art("bow_arm_shotgun.png", bow_sheet("shotgun"), (47, 24)),
        Art("bow_ui.png", icon("basic")),
        Art("bow_triple_ui.png", icon("triple")),
        Art("bow_automatic_ui.png", icon("automatic")),
        Art("bow_shotgun_ui.png", icon("shotgun")),
        Art("sword_arm.png", sword()),
    ]
