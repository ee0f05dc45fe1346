"""The spawn horse, 44 x 32 frames: 0 head up, 1 grazing, 2 half way; brown with a pale blaze and mane, saddled."""

from art import Art
from canvas import Canvas, sheet


def horse(pose):
    b = Canvas(44, 32)
    # far legs (darker)
    for x in (13, 29):
        b.rect(x, 20, 2, 10, "wood1")
        b.rect(x, 29, 3, 2, "wood0")
    # tail: pale, falling from the rump
    b.poly([(9, 12), (6, 15), (5, 22), (6, 26), (8, 21), (10, 15)], "gold3")
    b.line(7, 16, 6, 24, "wood3")
    # barrel of the body
    b.ellipse(20.5, 16, 12, 6.2, "wood2")
    b.ellipse(19, 14.5, 9, 3.5, "wood3")
    b.light("wood2", None, "wood1")
    # near legs
    for x in (11, 27):
        b.rect(x, 19, 3, 11, "wood2")
        b.vline(x, 19, 29, "wood3")
        b.rect(x, 27, 3, 2, "stone4")               # white socks
        b.rect(x, 29, 4, 2, "wood0")
    # saddle blanket and saddle
    b.rect(15, 10, 10, 7, "red1")
    b.hline(15, 24, 10, "red2")
    b.hline(15, 24, 16, "gold1")
    b.rect(16, 8, 8, 3, "wood1")
    b.hline(16, 23, 8, "wood2")
    b.set(16, 7, "wood1")
    b.set(23, 7, "wood1")
    b.vline(20, 17, 20, "wood0")                    # girth strap
    b.rect(19, 20, 2, 2, "stone2")                  # stirrup
    # neck and head by pose: 0 up, 1 down to the grass, 2 half way
    if pose == 0:
        neck = [(29, 14), (32, 10), (34, 7)]
        head = (33, 3)
    elif pose == 2:
        neck = [(30, 14), (34, 13), (37, 13)]
        head = (36, 11)
    else:
        neck = [(30, 14), (34, 17), (36, 22)]
        head = (35, 22)
    for (x0, y0), (x1, y1) in zip(neck, neck[1:]):
        b.line(x0, y0, x1, y1, "wood2", 7)
    hx, hy = head
    if pose == 1:
        b.poly([(hx - 1, hy - 1), (hx + 5, hy - 1), (hx + 7, hy + 7), (hx + 3, hy + 8), (hx, hy + 3)], "wood2")
        b.vline(hx + 4, hy, hy + 6, "stone4")        # blaze
        b.set(hx + 2, hy + 2, "ink")
        b.rect(hx + 3, hy + 7, 4, 1, "wood1")        # muzzle in the grass
        b.set(hx + 5, hy + 8, "green3")
        b.set(hx + 7, hy + 7, "green2")
        mane = [(30, 10), (32, 13), (34, 16), (35, 19)]
        b.set(hx, hy - 2, "wood1")                   # ears
    else:
        b.poly([(hx - 2, hy), (hx + 3, hy - 2), (hx + 10, hy + 4), (hx + 10, hy + 8), (hx + 4, hy + 8), (hx - 2, hy + 5)], "wood2")
        b.line(hx + 3, hy, hx + 8, hy + 5, "stone4")  # blaze
        b.set(hx + 2, hy + 2, "ink")
        b.set(hx + 9, hy + 7, "wood0")               # nostril
        b.set(hx, hy - 2, "wood1")
        b.set(hx + 1, hy - 1, "wood1")
        mane = [(28, 10), (30, 7), (32, 4), (33, 2)] if pose == 0 else [(29, 10), (32, 9), (35, 9)]
    for (x0, y0), (x1, y1) in zip(mane, mane[1:]):
        b.line(x0, y0, x1, y1, "gold3", 2)
    b.light("wood2", "wood3", None, region=(28, 0, 44, 32))
    c = Canvas(44, 32)
    c.blit(b, 0, 0)
    c.outline("ink")
    c.blit(b, 0, 0)
    return c


def build():
    return [Art("horse.png", sheet([horse(0), horse(1), horse(2)], 3), (44, 32))]
