"""Castle set pieces no level places yet, finished all the same: the winch crank, a velvet curtain,
the drawbridge, a portrait, a weapon rack and the alarm bell (glock.png)."""

from art import Art
from canvas import Canvas


def _outlined(b):
    c = Canvas(b.w, b.h)
    c.blit(b, 0, 0)
    c.outline("ink")
    c.blit(b, 0, 0)
    return c


def crank():
    b = Canvas(16, 16)
    b.rect(2, 12, 12, 3, "wood1")                       # base block
    b.hline(2, 13, 12, "wood2")
    b.ring(8, 8, 6.5, "stone2", 2)                       # iron wheel
    b.ring(8, 8, 6.5, "stone3", 0.8)
    for dx, dy in ((0, -4), (4, 0), (0, 4), (-4, 0)):    # spokes
        b.line(8, 8, 8 + dx, 8 + dy, "stone1")
    b.disc(8, 8, 1.6, "stone3")
    b.line(8, 8, 13, 3, "wood2", 2)                      # handle
    b.rect(13, 1, 2, 3, "wood3")
    return _outlined(b)


def curtain():
    w, h = 48, 96
    b = Canvas(w, h)
    cx = w / 2
    for y in range(4, h - 2):
        # gathered by the tie at y 55: an hourglass of hanging folds
        t = abs(y - 55) / (55 if y < 55 else h - 57)
        hw = 12 + 10 * min(1.0, t) ** 0.8
        for x in range(w):
            u = (x + 0.5 - cx) / hw
            if abs(u) > 1:
                continue
            ph = ((u + 1) * 4.5) % 1.0
            col = "red3" if ph < 0.15 else "red2" if ph < 0.55 else "red1" if ph < 0.85 else "red0"
            b.set(x, y, col)
    b.rect(0, 0, w, 4, "wood1")                            # rod
    b.hline(0, w - 1, 1, "gold2")
    b.rect(0, 0, 3, 5, "gold1")
    b.rect(w - 3, 0, 3, 5, "gold1")
    b.rect(11, 54, 26, 3, "gold1")                         # tie with a tassel
    b.hline(11, 36, 54, "gold2")
    b.rect(22, 57, 4, 8, "gold2")
    b.vline(23, 57, 64, "gold3")
    b.hline(2, w - 3, h - 3, "gold1")                      # fringe
    for x in range(2, w - 2, 2):
        b.set(x, h - 2, "gold2")
    return _outlined(b)


def drawbridge():
    w, h = 64, 16
    b = Canvas(w, h)
    b.rect(0, 4, w, 9, "wood2")
    for x in range(0, w, 8):
        b.vline(x, 4, 12, "wood1")
        b.vline(x + 1, 4, 12, "wood3")
    b.hline(0, w - 1, 4, "wood3")
    b.hline(0, w - 1, 12, "wood0")
    for x in (10, 53):                                      # iron straps and chain rings
        b.rect(x - 3, 4, 6, 9, "stone1")
        b.vline(x - 3, 4, 12, "stone2")
        b.ring(x, 2.5, 2.4, "stone3", 1)
    for x in range(0, w, 4):
        b.set(x + 2, 8, "stone2")                           # nail heads
    return _outlined(b)


def painting():
    w, h = 32, 40
    c = Canvas(w, h)
    c.rect(0, 0, w, h, "gold1")
    c.hline(0, w - 1, 0, "gold3")
    c.vline(0, 0, h - 1, "gold3")
    c.hline(1, w - 1, h - 1, "gold0")
    c.vline(w - 1, 1, h - 1, "gold0")
    c.rect(3, 3, w - 6, h - 6, "blue1")                    # dusky backdrop
    c.dither(3, 3, w - 6, 14, "blue2", 5)
    # the old king: shoulders in red, beard, crown
    c.ellipse(16, 33, 10, 6, "red1")
    c.ellipse(15, 32, 8, 4, "red2")
    c.hline(8, 24, 31, "stone4")                            # ermine collar
    c.ellipse(16, 20, 5, 6, "skin1")
    c.ellipse(15, 19, 3, 4, "skin2")
    c.poly([(11, 22), (21, 22), (18, 30), (14, 30)], "stone3")  # beard
    c.vline(16, 23, 29, "stone4")
    c.set(14, 19, "ink")
    c.set(18, 19, "ink")
    c.grid(["y.y.y.y", "yyyyyyy", "yryyyby"], {"y": "gold2", "r": "red2", "b": "blue3"}, 13, 11)
    c.rect(2, 2, w - 4, 1, "gold0")
    c.rect(2, 2, 1, h - 4, "gold0")
    return c


def rack():
    w, h = 32, 32
    b = Canvas(w, h)
    b.rect(1, 4, 30, 3, "wood2")                           # top rail with pegs
    b.hline(1, 30, 4, "wood3")
    b.rect(1, 27, 30, 3, "wood1")
    b.rect(2, 4, 2, 26, "wood1")
    b.rect(28, 4, 2, 26, "wood1")
    b.vline(2, 4, 29, "wood2")
    for i, x in enumerate((8, 16, 24)):                     # bows hanging on the pegs
        for y in range(7, 26):
            u = (y - 16.5) / 9.5
            b.set(x - 2 + round(2.5 * (1 - u * u)), y, "wood3" if i != 1 else "wood2")
        b.vline(x - 2, 7, 25, "stone4")
        b.rect(x - 1, 3, 2, 2, "wood0")
    for x in (11, 13, 20):                                  # arrows leaning in the rack
        b.vline(x, 10, 26, "wood3")
        b.set(x, 9, "stone4")
        b.set(x, 25, "red2")
        b.set(x - 1, 25, "red2")
    return _outlined(b)


def bell():
    w, h = 24, 24
    b = Canvas(w, h)
    b.rect(2, 1, 20, 3, "wood1")                           # yoke
    b.hline(2, 21, 1, "wood2")
    b.rect(11, 3, 2, 3, "stone1")
    b.poly([(7, 8), (9, 5), (15, 5), (17, 8), (18, 17), (21, 20), (3, 20), (6, 17)], "gold1")
    b.poly([(8, 8), (10, 6), (12, 6), (11, 10), (9, 17), (6, 19), (7, 17)], "gold2")
    b.vline(9, 8, 15, "gold3")
    b.hline(4, 20, 19, "gold0")
    b.hline(6, 17, 12, "gold0")                             # cast ring
    b.disc(12, 21.5, 1.8, "stone1")                          # clapper
    return _outlined(b)


def build():
    return [
        Art("crank.png", crank()),
        Art("curtain.png", curtain()),
        Art("drawbridge.png", drawbridge()),
        Art("painting.png", painting()),
        Art("rack.png", rack()),
        Art("glock.png", bell()),
    ]
