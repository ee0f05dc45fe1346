"""Proves a level can be won: simulates the player's walks, jumps, falls and climbs over the solid tiles.

The numbers are the game's own: gravity 627.2 px/s², jump speed 250 px/s (the body is lifted 4 px first),
walking speed up to 200 px/s, a 16 x 30 body, ladders climbed at one pixel a frame with no jumping while
on one. Jumps are flown frame by frame at 60 frames a second with several fixed horizontal speeds; walls
stop the horizontal motion and ceilings the rise, as the engine's separation does.
"""

from collections import deque

T = 16
GRAVITY = 627.2
JUMP = 250.0
BODY_W, BODY_H = 16, 30
STEP = 8                      # horizontal resolution of standing places, in pixels
SPEEDS = (200, 150, 100, 60, 30, 0)
DT = 1.0 / 60
SWORD_SLIDE = 16


class Route:
    def __init__(self, level, grids):
        self.level = level
        self.solid = set(grids["collide"].keys())
        self.w, self.h = level.width, level.height
        self.ladders = level.ladder_rects()
        self._memo = {}

    def blocked(self, x, y):
        """True when a 16 x 30 body with its top-left at (x, y) overlaps a solid cell or leaves the map sideways."""
        if x < 0 or x + BODY_W > self.w * T:
            return True
        x0, x1 = int(x) // T, int(x + BODY_W - 0.001) // T
        y0, y1 = int(y) // T if y >= 0 else -1, int(y + BODY_H - 0.001) // T
        for cy in range(y0, y1 + 1):
            for cx in range(x0, x1 + 1):
                if (cx, cy) in self.solid:
                    return True
        return False

    def standable(self, px, row):
        y = row * T - BODY_H
        if self.blocked(px, y):
            return False
        x0, x1 = px // T, (px + BODY_W - 1) // T
        return any((cx, row) in self.solid for cx in range(x0, x1 + 1))

    def on_ladder(self, px, row):
        y = row * T - BODY_H
        for lx, ly, lw, lh in self.ladders:
            if px < lx + lw and px + BODY_W > lx and y < ly + lh and y + BODY_H > ly:
                return (lx, ly, lw, lh)
        return None

    def fly(self, x, y, vx, vy):
        """Flies the body until it lands; returns the standing place (px, row) or None if it leaves the map."""
        for _ in range(60 * 6):
            vy += GRAVITY * DT
            nx = x + vx * DT
            if self.blocked(nx, y):
                vx = 0.0
            else:
                x = nx
            ny = y + vy * DT
            if self.blocked(x, ny):
                if vy > 0:
                    row = int(ny + BODY_H) // T
                    px = int(round(x / STEP)) * STEP
                    for cand in (px, px - STEP, px + STEP):
                        if self.standable(cand, row):
                            return (cand, row)
                    return None
                vy = 0.0
            else:
                y = ny
            if y > self.h * T:
                return None
        return None

    def neighbours(self, spot):
        if spot in self._memo:
            return self._memo[spot]
        px, row = spot
        out = set()
        y = row * T - BODY_H
        ladder = self.on_ladder(px, row)
        for d in (-1, 1):
            nx = px + d * STEP
            if self.blocked(nx, y):
                continue
            if self.standable(nx, row):
                out.add((nx, row))
            elif not ladder:
                for s in SPEEDS:
                    land = self.fly(nx, y, d * s, 0.0)
                    if land:
                        out.add(land)
        if not ladder:
            for s in SPEEDS:
                for d in ((-1, 1) if s else (1,)):
                    if self.blocked(px, y - 4):
                        continue
                    land = self.fly(px, y - 4, d * s, -JUMP)
                    if land:
                        out.add(land)
        else:
            out.update(self.ladder_spots(ladder))
        out.discard(spot)
        self._memo[spot] = out
        return out

    def ladder_spots(self, rect):
        lx, ly, lw, lh = rect
        spots = set()
        for row in range(ly // T, (ly + lh) // T + 2):
            for px in range(lx - BODY_W + STEP, lx + lw, STEP):
                if 0 <= px and self.standable(px, row) and self.on_ladder(px, row) == rect:
                    spots.add((px, row))
        return spots

    def reach(self, starts):
        seen = set(starts)
        todo = deque(starts)
        while todo:
            s = todo.popleft()
            for n in self.neighbours(s):
                if n not in seen:
                    seen.add(n)
                    todo.append(n)
        return seen

    @staticmethod
    def touches(spot, rect):
        px, row = spot
        x, y, w, h = rect
        by = row * T - BODY_H
        return px < x + w and px + BODY_W > x and by < y + h and by + BODY_H > y


def check(level, grids):
    """Returns a list of problems (empty when the level can be won) and a short summary line."""
    problems = []
    objs = level.ordered_objects()
    players = [o for o in objs if o["type"] == "player"]
    crowns = [o for o in objs if o["type"] == "crown"]
    if len(players) != 1:
        problems.append("%d player objects (need exactly one)" % len(players))
    if len(crowns) != 1:
        problems.append("%d crown objects (need exactly one)" % len(crowns))
    if not any(o["type"] == "throne" for o in objs):
        problems.append("no throne")
    first_enemy = next((i for i, o in enumerate(objs) if o["type"] in ("enemy", "enemy_bow")), None)
    player_at = next((i for i, o in enumerate(objs) if o["type"] == "player"), None)
    if first_enemy is not None and player_at is not None and first_enemy < player_at:
        problems.append("an enemy comes before the player object")
    if problems:
        return problems, ""
    r = Route(level, grids)
    p, c = players[0], crowns[0]
    spawn = (p["x"], p["y"] + 32)
    start_row = (p["y"] + 32) // T
    if not r.standable(p["x"], start_row):
        return ["the player does not stand on a floor at the spawn (%d, %d)" % (p["x"], p["y"])], ""
    horse = (p["x"], p["y"], p["w"], p["h"])
    crown = (c["x"], c["y"], c["w"], c["h"])
    out = r.reach([(p["x"], start_row)])
    at_crown = [s for s in out if Route.touches(s, crown)]
    if not at_crown:
        problems.append("the crown at (%d, %d) cannot be reached from the spawn" % (c["x"], c["y"]))
        return problems, "%d places reached" % len(out)
    back = r.reach(at_crown)
    if not any(Route.touches(s, horse) for s in back):
        problems.append("the way back from the crown to the spawn is cut off")
    del spawn
    # props that stand on the ground: open space for the picture, a floor under it
    for o in objs:
        if o["type"] not in ("player", "crown", "throne", "tree", "campfire", "tirefire", "door"):
            continue
        x0, x1 = o["x"] // T, (o["x"] + max(o["w"], 1) - 1) // T
        top, bottom = o["y"] // T, (o["y"] + o["h"]) // T
        inside = [(cx, cy) for cx in range(x0, x1 + 1) for cy in range(top, bottom) if (cx, cy) in r.solid]
        floor = [cx for cx in range(x0, x1 + 1) if (cx, bottom) in r.solid]
        if inside or not floor or (o["y"] + o["h"]) % T:
            problems.append("%s at (%d, %d) does not stand on a floor in open space" % (o["type"], o["x"], o["y"]))
    # enemies: standing room where they appear, and patrol points on their own floor
    names = {}
    for o in objs:
        if o["type"] not in ("enemy", "enemy_bow"):
            continue
        bx, by = o["x"], o["y"] - 40
        if r.blocked(bx, by) or r.blocked(bx, by + 10):
            problems.append("enemy %s appears inside terrain at (%d, %d)" % (o["name"], bx, by))
        land = r.fly(bx, by, 0.0, 0.0)
        names[o["name"]] = land
        if land is None:
            problems.append("enemy %s falls out of the map" % o["name"])
    kinds = {o["name"]: o["type"] for o in objs if o["type"] in ("enemy", "enemy_bow")}
    for n in level.nodes:
        land = names.get(n["enemy"], "missing")
        if land == "missing":
            problems.append("patrol node at (%d, %d) names no enemy %r" % (n["x"], n["y"], n["enemy"]))
            continue
        if land is None:
            continue
        ex, row = land
        lo, hi = sorted((ex, n["x"]))
        # a sword enemy turning at a patrol point slides on about 12 px; keep floor under the slide
        margin = SWORD_SLIDE if kinds[n["enemy"]] == "enemy" else 0
        lo, hi = lo - margin, hi + margin
        for px in range(lo - lo % STEP, hi + 1, STEP):
            if not r.standable(px, row):
                problems.append("patrol point (%d, %d) of %s is not on its walkable floor (gap or wall at x=%d)"
                                % (n["x"], n["y"], n["enemy"], px))
                break
    for name in names:
        if not any(n["enemy"] == name for n in level.nodes):
            problems.append("enemy %s has no patrol points" % name)
    summary = "%d standing places reachable, %d on the way back" % (len(out), len(back))
    return problems, summary
