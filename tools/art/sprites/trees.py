"""Trees: tree.png (48 x 64, frame 0 still, 1-3 a bird popping out of the leaves), and the unused
variants tree2/tree3 with their bare winter twins."""

import math
import random

from art import Art
from canvas import Canvas, sheet


def _branches(c, rnd, x, y, ang, length, width, depth, tips, bark="wood1"):
    x2 = x + math.cos(ang) * length
    y2 = y - math.sin(ang) * length
    c.line(x, y, x2, y2, bark, max(1, int(round(width))))
    if depth == 0 or length < 3:
        tips.append((x2, y2))
        return
    n = 2 if depth > 1 else rnd.choice((2, 3))
    for i in range(n):
        spread = 0.5 + rnd.random() * 0.35
        a = ang + spread * (i - (n - 1) / 2) * 1.3 + (rnd.random() - 0.5) * 0.3
        _branches(c, rnd, x2, y2, a, length * (0.68 + rnd.random() * 0.1), width * 0.65, depth - 1, tips, bark)


def tree(w, h, seed, leaves=True, kind="round"):
    rnd = random.Random(seed)
    wood = Canvas(w, h)
    tips = []
    base_x = w // 2
    if kind == "pine":
        wood.rect(base_x - 1, h // 3, 3, h - h // 3, "wood1")
        wood.vline(base_x - 1, h // 3, h - 1, "wood2")
        for i, y in enumerate(range(h // 5, h - 14, 5)):
            span = 4 + (y - h // 5) * 0.42
            for sgn in (-1, 1):
                wood.line(base_x, y, base_x + sgn * span, y + 4, "wood1")
                tips.append((base_x + sgn * span * 0.7, y + 2))
    else:
        trunk_h = h * (0.45 if kind == "round" else 0.42)
        wood.poly([(base_x - 3, h), (base_x - 2, h - trunk_h), (base_x + 2, h - trunk_h), (base_x + 4, h)], "wood1")
        wood.vline(base_x - 2, int(h - trunk_h), h - 1, "wood2")
        wood.set(base_x - 4, h - 1, "wood1")
        wood.set(base_x + 5, h - 1, "wood1")
        spread = 1.0 if kind == "round" else 1.35
        for a in (math.pi / 2 - 0.55 * spread, math.pi / 2 + 0.05, math.pi / 2 + 0.6 * spread):
            _branches(wood, rnd, base_x, h - trunk_h + 2, a, h * 0.2, 3, 3, tips)
    wood.light("wood1", "wood2", "wood0")
    c = Canvas(w, h)
    c.blit(wood, 0, 0)
    if leaves:
        leaf = Canvas(w, h)
        if kind == "pine":
            for i, y in enumerate(range(h // 8, h - 12, 6)):
                span = 3 + (y - h // 8) * 0.4
                leaf.poly([(base_x, y - 5), (base_x + span, y + 6), (base_x - span, y + 6)], "green1")
                leaf.poly([(base_x, y - 5), (base_x - span * 0.55, y + 4), (base_x - span, y + 6), (base_x - 1, y + 3)], "green2")
                leaf.line(base_x, y - 4, base_x - span * 0.5, y + 3, "green3")
                leaf.hline(int(base_x - span + 1), int(base_x + span - 1), y + 6, "green0")
        else:
            sx = 1.0 if kind == "round" else 1.4
            clusters = [(0, 24, 15, 11), (-11, 28, 10, 8), (11, 28, 10, 8), (0, 13, 11, 9),
                        (-7, 17, 9, 8), (8, 17, 9, 8), (-15, 21, 7, 6), (15, 21, 7, 6)]
            # clumps in front of the canopy last, each lit from the top left
            clusters.sort(key=lambda q: q[1])
            for dx, cy, rx, ry in clusters:
                cx = base_x + dx * sx
                rx = rx * (sx if abs(dx) > 5 else 1)
                cx += rnd.randint(-1, 1)
                leaf.ellipse(cx, cy, rx, ry, "green1")
                leaf.ellipse(cx - 1.5, cy - 1.5, rx - 2, ry - 2, "green2")
                leaf.ellipse(cx - 3, cy - 3, rx * 0.45, ry * 0.4, "green3")
                leaf.dither(int(cx - rx), int(cy - ry), int(2 * rx) + 1, int(2 * ry) + 1, "green1", 4,
                            only_on=("green2",)) if False else None
            # shaded undersides
            for y in range(h - 1, -1, -1):
                for x in range(w):
                    if leaf.get(x, y) == "green1" and not leaf.get(x, y + 2):
                        leaf.set(x, y, "green0")
            # ordered dither on the seam between lit and mid leaves, sparingly
            for y in range(h):
                for x in range(w):
                    if leaf.get(x, y) == "green2" and leaf.get(x + 1, y + 1) == "green1" and (x + y) % 2:
                        leaf.set(x, y, "green1")
        for y in range(h):
            for x in range(w):
                if leaf.get(x, y):
                    c.set(x, y, leaf.get(x, y))
    out = Canvas(w, h)
    out.blit(c, 0, 0)
    out.outline("ink")
    out.blit(c, 0, 0)
    # the bottom row is the ground line: the outline must not hang below the roots
    return out


def tree_frames():
    base = tree(48, 64, 7)
    frames = [base]
    top_y = min(y for y in range(64) for x in range(48) if base.get(x, y))
    for k in (1, 2, 3):
        f = Canvas(48, 64)
        f.blit(base, 0, 0)
        bx, by = 28, top_y + [3, 0, 0][k - 1]
        bird = Canvas(48, 64)
        bird.ellipse(bx + 2.5, by + 2.5, 2.6, 2.3, "gold2")
        bird.set(bx + 1, by + 1, "gold3")
        bird.set(bx, by + 2, "red2")                 # beak
        bird.set(bx + 1, by + 2, "ink")              # eye
        if k == 3:                                    # flapping
            bird.set(bx + 4, by - 1, "wood0")
            bird.set(bx + 5, by, "gold1")
        else:
            bird.set(bx + 5, by + 3, "wood0")
        outl = Canvas(48, 64)
        outl.blit(bird, 0, 0)
        outl.outline("ink")
        for y in range(64):
            for x in range(48):
                if y < by + (4 if k == 1 else 6) and outl.get(x, y):
                    f.set(x, y, outl.get(x, y))
                    if bird.get(x, y):
                        f.set(x, y, bird.get(x, y))
        frames.append(f)
    return frames


def build():
    return [
        Art("tree.png", sheet(tree_frames(), 4), (48, 64)),
        Art("tree2.png", tree(48, 64, 21, True, "pine")),
        Art("tree2NoLeaves.png", tree(48, 64, 21, False, "pine")),
        Art("tree3.png", tree(64, 64, 33, True, "wide")),
        Art("tree3NoLeaves.png", tree(64, 64, 33, False, "wide")),
    ]
