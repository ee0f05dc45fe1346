"""The campfire (16 x 16) and the tire fire of the enemy camp (64 x 32); their flames and smoke are particles."""

from art import Art
from canvas import Canvas

FLAME = {"o": "red2", "O": "red3", "y": "gold2", "Y": "gold3", "r": "red1"}


def campfire():
    b = Canvas(16, 16)
    # crossed logs
    b.line(2, 14, 12, 9, "wood1", 2)
    b.line(13, 14, 3, 9, "wood2", 2)
    b.set(3, 9, "wood3")
    b.set(12, 9, "wood0")
    # ring of stones
    for x, y in ((1, 14), (4, 15), (8, 15), (12, 15), (14, 14)):
        b.ellipse(x + 0.5, y + 0.2, 1.8, 1.2, "stone2")
        b.set(x, y - 1, "stone3")
    c = Canvas(16, 16)
    c.blit(b, 0, 0)
    c.outline("ink")
    c.blit(b, 0, 0)
    c.grid(["...o....",
            "..oO..o.",
            ".oyYo.oo",
            ".oYYyoyo",
            "oyYYYyYo",
            "oyYYYYyo",
            ".roYYor."], FLAME, 4, 5)
    return c


def tirefire():
    w, h = 64, 32
    b = Canvas(w, h)

    def tyre(cx, cy, rx, ry):
        b.ellipse(cx, cy, rx, ry, "shadow")
        b.ellipse(cx, cy - 0.5, rx - 1, ry - 1, "stone0")
        b.ellipse(cx, cy, rx - 3, max(1, ry - 2.2), "ink")
        b.hline(int(cx - rx + 2), int(cx - 2), int(cy - ry + 1), "stone1")   # lit tread
    # a heap of old tyres
    for cx, cy in ((14, 27), (32, 28), (50, 27)):
        tyre(cx, cy, 11, 4.5)
    for cx, cy in ((22, 21), (42, 21)):
        tyre(cx, cy, 10, 4)
    tyre(32, 15, 9, 3.6)
    # tread marks
    for x in range(4, 60, 3):
        for y in range(12, 32):
            if b.get(x, y) == "stone0" and (x + y) % 2:
                b.set(x, y, "shadow")
    c = Canvas(w, h)
    c.blit(b, 0, 0)
    c.outline("ink")
    c.blit(b, 0, 0)
    # flames licking out of the heap, brightest over the middle (the emitter point is (32, 22))
    c.grid(["......o.......o.........",
            ".....oO......oo....o....",
            "....oyo.....oyO...oO....",
            "...oyYo..o..oYyo.oyo..o.",
            "...oYYyooOo.oYYoooYo.oo.",
            "..oyYYYyoyyooYYYyoYYooyo",
            ".oyYYYYYyYYyyYYYYyYYyoyo",
            ".oyYYYYYYYYYYYYYYYYYYyyo",
            "oryYYYYYYYYYYYYYYYYYYYyr",
            "rroyyYYYYYYYYYYYYYYYyoor"], FLAME, 20, 4)
    for x in range(22, 42):                      # glow on the top tyre
        if c.get(x, 14) == "stone0":
            c.set(x, 14, "red1")
    return c


def build():
    return [Art("campfire.png", campfire()), Art("tirefire.png", tirefire())]
