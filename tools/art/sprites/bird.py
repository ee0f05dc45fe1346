"""Jim's bird: small, round and golden with dark wing tips, six flap frames of 16 x 16, facing left.
drone.png is the same bird in its harness carrying a tiny bow."""

from art import Art
from canvas import Canvas, sheet

# wing tip position (dx, dy from the shoulder) through the flap
WING = [(3, -6), (4, -4), (5, -1), (4, 3), (3, 5), (4, 1)]
BOB = [0, 0, 1, 1, 1, 0]


def bird(k, harness=False):
    b = Canvas(16, 16)
    y0 = BOB[k]
    # tail to the right
    b.poly([(11, 9 + y0), (15, 7 + y0), (15, 10 + y0), (12, 12 + y0)], "gold1")
    b.set(15, 7 + y0, "wood0")
    b.set(15, 8 + y0, "wood0")
    # far wing behind the body
    sx, sy = 9, 8 + y0
    wx, wy = WING[k]
    b.poly([(sx - 1, sy), (sx + wx + 1, sy + wy - 1), (sx + wx + 2, sy + wy), (sx + 2, sy + 2)], "gold0")
    # round body
    b.ellipse(8, 9 + y0, 5, 4.6, "gold2")
    b.ellipse(7, 8 + y0, 3.4, 3.0, "gold3")
    b.ellipse(9, 11 + y0, 3.5, 2, "gold1")
    b.ellipse(7.5, 10.5 + y0, 2.5, 1.5, "gold2")
    # beak and eye (facing left)
    b.rect(1, 8 + y0, 3, 2, "red2")
    b.set(1, 8 + y0, "red3")
    b.set(5, 7 + y0, "ink")
    b.set(4, 10 + y0, "red3")                       # a rosy cheek
    # feet tucked
    b.set(7, 14 + y0, "wood1")
    b.set(9, 14 + y0, "wood1")
    if harness:
        b.vline(9, 5 + y0, 13 + y0, "wood1")
        b.line(11, 4 + y0, 14, 7 + y0, "wood2")       # a little bow on its back
        b.line(11, 4 + y0, 11, 6 + y0, "stone4")
    c = Canvas(16, 16)
    c.blit(b, 0, 0)
    c.outline("ink")
    c.blit(b, 0, 0)
    # near wing drawn over the outline so it can sweep past the body edge
    w = Canvas(16, 16)
    w.poly([(sx - 2, sy), (sx + wx, sy + wy - 1), (sx + wx + 1, sy + wy), (sx + 1, sy + 2)], "gold1")
    w.line(sx - 1, sy + 1, sx + wx, sy + wy, "gold0")
    w.set(sx + wx - 1, sy + wy - 1, "wood0")
    w.set(sx + wx, sy + wy - 1, "wood0")
    w.set(sx + wx + 1, sy + wy, "wood0")
    w.set(sx + wx, sy + wy, "wood0")
    for yy in range(16):
        for xx in range(16):
            if w.get(xx, yy):
                c.set(xx, yy, w.get(xx, yy))
                for ax, ay in ((0, -1), (-1, 0), (1, 0), (0, 1)):
                    if c.get(xx + ax, yy + ay) is None:
                        c.set(xx + ax, yy + ay, "ink")
    return c


def build():
    return [
        Art("birbfly.png", sheet([bird(k) for k in range(6)], 6), (16, 16)),
        Art("drone.png", sheet([bird(k, True) for k in range(6)], 6), (16, 16)),
    ]
