"""The two enemy kinds, 14 x 30 frames: walk 0-3, idle 4-7. The squat sword soldier in grey steel
with a red plume and visor slit; the lean archer hooded in dark violet with a longbow on his back."""

from art import Art
from canvas import Canvas, sheet

FW, FH = 14, 30

# (back foot dx, front foot dx, back lift, front lift, bob) for the four walk frames
WALK = [(-3, 3, 0, 0, 1), (-1, 1, 0, 2, 0), (3, -3, 0, 0, 1), (1, -1, 2, 0, 0)]


def _outlined(b):
    c = Canvas(b.w, b.h)
    c.blit(b, 0, 0)
    c.outline("ink")
    c.blit(b, 0, 0)
    return c


def _legs(b, hip_y, feet, lifts, colours, boots, hips=(5, 8), foot_w=3):
    for (hx, fdx, lift, col, boot) in zip(hips, feet, lifts, colours, boots):
        fx = 6.5 + fdx
        b.line(hx, hip_y, (hx + fx) / 2 + (1 if lift else 0), (hip_y + 29 - lift) / 2, col, 2)
        b.line((hx + fx) / 2 + (1 if lift else 0), (hip_y + 29 - lift) / 2, fx, 28 - lift, col, 2)
        b.rect(int(fx) - 1, 28 - lift, foot_w, 2, boot)


def soldier(k):
    b = Canvas(FW, FH)
    walking = k < 4
    if walking:
        bf, ff, bl, fl, bob = WALK[k]
    else:
        bf, ff, bl, fl, bob = -2, 2, 0, 0, (1 if k in (5, 6) else 0)
    _legs(b, 22, (bf, ff), (bl, fl), ("stone0", "stone1"), ("shadow", "stone0"))
    top = bob
    # broad breastplate and skirt of mail
    b.rect(1, 15 + top, 12, 8, "stone2")
    b.rect(2, 22 + top, 10, 2, "stone1")
    b.dither(2, 22 + top, 10, 2, "stone0", 8)
    b.vline(1, 15 + top, 21 + top, "stone3")
    b.hline(2, 11, 15 + top, "stone3")
    b.set(3, 16 + top, "stone4")
    b.set(4, 16 + top, "stone4")
    b.vline(12, 16 + top, 22 + top, "stone1")
    b.hline(1, 12, 20 + top, "wood1")                    # belt
    b.set(9, 20 + top, "gold1")
    # round pauldron and the sword hand in front
    b.ellipse(3.5, 15.5 + top, 3, 2.5, "stone3")
    b.set(2, 14 + top, "stone4")
    # sword arm raised toward the hilt, which the game holds beside the helm
    b.line(10, 17 + top, 12, 13 + top, "stone1", 2)
    b.rect(12, 11 + top, 2, 3, "stone2")
    b.set(12, 11 + top, "stone3")
    # great helm
    b.ellipse(7, 10.5 + top, 5.6, 5.2, "stone2")
    b.ellipse(6.2, 9.6 + top, 4.2, 3.8, "stone3")
    b.set(4, 7 + top, "stone4")
    b.set(5, 6 + top, "stone4")
    b.hline(6, 13, 11 + top, "ink")                        # visor slit
    b.set(11, 11 + top, "red3")                             # an eye glinting in the slit
    b.hline(7, 12, 12 + top, "stone1")
    b.rect(3, 13 + top, 9, 2, "stone1")
    b.set(12, 12 + top, "stone1")
    # red plume sweeping back, swaying with the step
    sway = [0, 1, 0, 1, 0, 0, 1, 1][k]
    b.grid(["..rRR.",
            ".rRRRr",
            "rRr.rr",
            "rr....",
            "r....."], {"r": "red1", "R": "red2"}, 2 - sway, 1 + top)
    b.set(5 - sway, 1 + top, "red3")
    b.set(6 - sway, 1 + top, "red3")
    b.rect(6, 5 + top, 2, 1, "gold1")
    return _outlined(b)


def archer(k):
    b = Canvas(FW, FH)
    walking = k < 4
    if walking:
        bf, ff, bl, fl, bob = WALK[k]
        bf, ff = bf * 0.7, ff * 0.7
    else:
        bf, ff, bl, fl, bob = -1, 1, 0, 0, (1 if k in (6, 7) else 0)
    # longbow slung across the back: a tall arc behind the body
    for y in range(2, 27):
        u = (y - 14.5) / 12.5
        x = 2.6 - 2.2 * (1 - u * u)
        b.set(round(x) + 1, y + bob, "wood2" if y < 14 else "wood1")
    b.vline(3, 3 + bob, 26 + bob, "stone3")                 # its string
    _legs(b, 21, (bf, ff), (bl, fl), ("shadow", "violet0"), ("wood0", "wood1"), hips=(5.5, 7.5), foot_w=3)
    top = bob
    # long robe, narrow
    b.poly([(4.5, 10 + top), (9.5, 10 + top), (10.5, 23 + top), (3.5, 23 + top)], "violet1")
    b.vline(5, 11 + top, 22 + top, "violet0")
    b.set(4, 22 + top, "violet0")
    b.vline(9, 12 + top, 22 + top, "violet0")
    b.hline(4, 10, 18 + top, "wood0")                      # belt
    b.set(8, 18 + top, "stone3")
    b.line(9, 11 + top, 5, 17 + top, "wood1")             # bow sling across the chest
    b.rect(10, 14 + top, 2, 3, "violet0")                   # a thin arm in front
    b.rect(10, 17 + top, 2, 2, "skin0")
    # pointed hood with the face in shadow
    sway = [0, 1, 0, 1, 0, 0, 0, 1][k]
    b.poly([(4, 3 + top), (2 - sway, 0 + top), (7, 2 + top), (10.5, 5 + top), (10.5, 11 + top),
            (3.5, 11 + top)], "violet0")
    b.poly([(5.5, 3.5 + top), (8, 3 + top), (10, 5 + top), (10, 8.5 + top), (6, 8.5 + top)], "violet1")
    b.rect(7, 5 + top, 4, 4, "shadow")
    b.set(9, 6 + top, "stone4")                            # eyes glinting out of the hood
    b.set(10, 6 + top, "stone3")
    b.set(4, 3 + top, "violet1")
    b.hline(4, 9, 10 + top, "violet0")
    return _outlined(b)


def build():
    return [
        Art("enemy.png", sheet([soldier(k) for k in range(8)], 8), (FW, FH)),
        Art("enemy_archer.png", sheet([archer(k) for k in range(8)], 8), (FW, FH)),
    ]
