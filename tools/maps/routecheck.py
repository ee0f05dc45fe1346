"""Checks a level map: it can be won, its ladders work, its enemies keep away from the ladder holes.

The numbers are the game's own: gravity 627.2 px/s², jump speed 250 px/s (the body is lifted 4 px first),
walking speed up to 200 px/s, a 16 x 30 body, ladders climbed at one pixel a frame with no jumping while
on one; touching a ladder stops a fall. A climb ends with the feet one tile below the ladder's top, so a
ladder drawn one tile above the floor it leads to lets Jim stand on that floor. Jumps are flown frame by
frame at 60 frames a second with several fixed horizontal speeds; walls stop the horizontal motion and
ceilings the rise, as the engine's separation does.

A place is (x, feet): the body's left edge and the height of its feet, in pixels. A ("ladder", i) place
stands for being anywhere on ladder i.
"""

from collections import deque

T = 16
GRAVITY = 627.2
JUMP = 250.0
BODY_W, BODY_H = 16, 30
STEP = 8                      # horizontal resolution of places, in pixels
SPEEDS = (200, 150, 100, 60, 30, 0)
DT = 1.0 / 60
SWORD_SLIDE = 16
LADDER_TOP_REACH = 16         # a ladder reaches this far above the floor it leads to
# How near Jim must come before an enemy sees him (px, between top-left corners); once it has, it walks
# towards him wherever he is, over the edge of any hole on the way.
SEES = {"enemy": 70, "enemy_bow": 200}

# What the game's loader knows. Anything else in a map is ignored by the game, so it is a mistake here.
OBJECT_TYPES = {"campfire", "crown", "door", "enemy", "enemy_bow", "ladder", "player", "throne", "tirefire",
                "torch", "tree", "water"}
SCENERY = {"tree", "torch", "campfire", "tirefire", "throne"}
ENEMIES = ("enemy", "enemy_bow")
MAP_PROPERTIES = {"background", "offset", "base_offset", "gradient_1", "gradient_2"}
LAYER_ORDER = ["back", "mid", "front", "collide", "objects", "nodes"]


class Route:
    def __init__(self, level):
        self.level = level
        self.solid = level.solid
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

    def standable(self, px, feet):
        if feet % T or self.blocked(px, feet - BODY_H):
            return False
        row = feet // T
        x0, x1 = int(px) // T, int(px + BODY_W - 1) // T
        return any((cx, row) in self.solid for cx in range(x0, x1 + 1))

    def ladders_at(self, px, feet):
        y = feet - BODY_H
        return [i for i, (lx, ly, lw, lh) in enumerate(self.ladders)
                if px < lx + lw and px + BODY_W > lx and y < ly + lh and y + BODY_H > ly]

    def fly(self, x, y, vx, vy):
        """Flies the body until it lands or catches a ladder; returns that place, or None off the map."""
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
                    feet = (int(ny + BODY_H) // T) * T
                    px = int(round(x / STEP)) * STEP
                    for cand in (px, px - STEP, px + STEP):
                        if self.standable(cand, feet):
                            return (cand, feet)
                    return None
                vy = 0.0
            else:
                y = ny
            grabbed = self.ladders_at(x, y + BODY_H)
            if grabbed:
                return ("ladder", grabbed[0])
            if y > self.h * T:
                return None
        return None

    def neighbours(self, spot):
        if spot in self._memo:
            return self._memo[spot]
        out = set()
        if spot[0] == "ladder":
            out.update(self.ladder_places(spot[1]))
        else:
            px, feet = spot
            y = feet - BODY_H
            on = self.ladders_at(px, feet)
            out.update(("ladder", i) for i in on)
            standing = self.standable(px, feet)
            for d in (-1, 1):
                nx = px + d * STEP
                if self.blocked(nx, y):
                    continue
                if self.standable(nx, feet) or self.ladders_at(nx, feet):
                    out.add((nx, feet))
                else:
                    for s in SPEEDS:
                        land = self.fly(nx, y, d * s, 0.0)
                        if land:
                            out.add(land)
            if standing and not on and not self.blocked(px, y - 4):
                for s in SPEEDS:
                    for d in ((-1, 1) if s else (1,)):
                        land = self.fly(px, y - 4, d * s, -JUMP)
                        if land:
                            out.add(land)
        out.discard(spot)
        self._memo[spot] = out
        return out

    def ladder_top(self, i):
        """Where the climb of ladder i ends: its column, the feet one tile below its top (or None if blocked)."""
        lx, ly, lw, lh = self.ladders[i]
        px, feet = int(lx), int(ly + LADDER_TOP_REACH)
        return None if self.blocked(px, feet - BODY_H) else (px, feet)

    def ladder_places(self, i):
        """Places on ladder i: the end of the climb and every floor place that touches it."""
        lx, ly, lw, lh = self.ladders[i]
        places = set()
        top = self.ladder_top(i)
        if top:
            places.add(top)
        for feet in range(int(ly) // T * T, int(ly + lh) // T * T + 2 * T, T):
            for px in range(int(lx) - BODY_W + STEP - int(lx) % STEP, int(lx + lw), STEP):
                if px >= 0 and self.standable(px, feet) and i in self.ladders_at(px, feet):
                    places.add((px, feet))
        return places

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
        if spot[0] == "ladder":
            return False
        px, feet = spot
        x, y, w, h = rect
        by = feet - BODY_H
        return px < x + w and px + BODY_W > x and by < y + h and by + BODY_H > y


def _tile(v):
    return int(v) // T


def check_map_format(level):
    """Layers, map properties, object types and the properties the loader reads."""
    problems = []
    if level.tilewidth != T or level.tileheight != T:
        problems.append("tiles are %d x %d, the game draws 16 x 16" % (level.tilewidth, level.tileheight))
    if level.layer_order != LAYER_ORDER:
        problems.append("layers are %s; the game needs %s in this order" % (level.layer_order, LAYER_ORDER))
    for key in sorted(MAP_PROPERTIES - set(level.properties)):
        problems.append("map property %r is missing (the backdrop needs it)" % key)
    for key in ("offset", "base_offset"):
        value = level.properties.get(key, "0")
        if not value.lstrip("-").isdigit():
            problems.append("map property %s = %r is not a whole number" % (key, value))
    for o in level.objects:
        if o["type"] not in OBJECT_TYPES:
            problems.append("object %s at (%d, %d) has type %r, which the game does not know (known: %s)"
                            % (o["id"], o["x"], o["y"], o["type"], ", ".join(sorted(OBJECT_TYPES))))
        if o["type"] in ENEMIES and not o["name"]:
            problems.append("enemy object %s at (%d, %d) has no name; its patrol nodes find it by name"
                            % (o["id"], o["x"], o["y"]))
        if o["type"] in ("door", "ladder", "player", "crown", "water") and (o["w"] <= 0 or o["h"] <= 0):
            problems.append("%s object %s at (%d, %d) has no size" % (o["type"], o["id"], o["x"], o["y"]))
    for n in level.nodes:
        if n["name"] != "patrol":
            problems.append("node at (%d, %d) is named %r; the game only knows \"patrol\"" % (n["x"], n["y"], n["name"]))
        elif not n["enemy"]:
            problems.append("patrol node at (%d, %d) has no enemy_name property" % (n["x"], n["y"]))
    names = [o["name"] for o in level.objects if o["type"] in ENEMIES and o["name"]]
    for name in sorted({n for n in names if names.count(n) > 1}):
        problems.append("two enemies are named %r" % name)
    return problems


def check_ladders(r):
    """Every ladder has a floor at its foot and lets Jim off at its top; its holes are wide enough."""
    problems = []
    for i, (lx, ly, lw, lh) in enumerate(r.ladders):
        where = "ladder at tile %d (rows %d to %d)" % (_tile(lx), _tile(ly), _tile(ly + lh - 1))
        foot = int(ly + lh)
        if foot % T or not any(r.standable(px, foot) and i in r.ladders_at(px, foot)
                               for px in range(int(lx) - BODY_W + 1, int(lx + lw))):
            problems.append("%s: its foot is not on a floor (its rectangle should end on the floor it stands on)"
                            % where)
        top = r.ladder_top(i)
        off = False
        if top and (ly + LADDER_TOP_REACH) % T == 0:
            for d in (-1, 1):
                for k in range(1, 5):
                    nx = top[0] + d * k * STEP
                    if r.blocked(nx, top[1] - BODY_H):
                        break
                    if r.standable(nx, top[1]):
                        off = True
                        break
        if not off:
            problems.append("%s: Jim cannot step off at its top and is stranded there (its rectangle should reach "
                            "one tile above the floor it leads to)" % where)
        # Climbing, Jim is held to the ladder's column (its left edge, his width): that column must be open
        # from the foot to where the climb ends, or he jams under the floor.
        for feet in range(int(ly + LADDER_TOP_REACH), int(ly + lh) + 1):
            if r.blocked(int(lx), feet - BODY_H):
                problems.append("%s: the climb jams under the terrain at row %d; the hole must line up with the "
                                "ladder (Jim climbs at its left edge, 16 px wide)" % (where, (feet - BODY_H) // T))
                break
    return problems


def check(level):
    """Returns the problems (none for a sound level), the notes (advice, not failures) and a summary line."""
    problems = check_map_format(level)
    notes = []
    objs = level.ordered_objects()
    players = [o for o in objs if o["type"] == "player"]
    crowns = [o for o in objs if o["type"] == "crown"]
    if len(players) != 1:
        problems.append("%d player objects (need exactly one)" % len(players))
    if len(crowns) != 1:
        problems.append("%d crown objects (need exactly one)" % len(crowns))
    if not any(o["type"] == "throne" for o in objs):
        problems.append("no throne")
    player_at = next((i for i, o in enumerate(objs) if o["type"] == "player"), None)
    first_enemy = next((i for i, o in enumerate(objs) if o["type"] in ENEMIES), None)
    if first_enemy is not None and player_at is not None and first_enemy < player_at:
        problems.append("an enemy comes before the player object")
    if player_at is not None:
        for o in objs[player_at + 1:]:
            if o["type"] in SCENERY:
                problems.append("%s at (%d, %d) comes after the player and would be drawn over Jim"
                                % (o["type"], o["x"], o["y"]))
    if len(players) != 1 or len(crowns) != 1:
        return problems, notes, ""
    r = Route(level)
    problems += check_ladders(r)
    p, c = players[0], crowns[0]
    start = (int(p["x"]), int(p["y"] + p["h"]))
    if not r.standable(*start):
        return problems + ["the player does not stand on a floor at the spawn (%d, %d)" % (p["x"], p["y"])], notes, ""
    horse = (p["x"], p["y"], p["w"], p["h"])
    crown = (c["x"], c["y"], c["w"], c["h"])
    out = r.reach([start])
    at_crown = [s for s in out if Route.touches(s, crown)]
    if not at_crown:
        problems.append("the crown at (%d, %d) cannot be reached from the spawn" % (c["x"], c["y"]))
        return problems, notes, "%d places reached" % len(out)
    back = r.reach(at_crown)
    if not any(Route.touches(s, horse) for s in back):
        problems.append("the way back from the crown to the spawn is cut off")
    # props that stand on the ground: open space for the picture, a floor under it
    for o in objs:
        if o["type"] not in ("player", "crown", "throne", "tree", "campfire", "tirefire", "door"):
            continue
        x0, x1 = _tile(o["x"]), _tile(o["x"] + max(o["w"], 1) - 1)
        top, bottom = _tile(o["y"]), _tile(o["y"] + o["h"])
        inside = [(cx, cy) for cx in range(x0, x1 + 1) for cy in range(top, bottom) if (cx, cy) in r.solid]
        floor = [cx for cx in range(x0, x1 + 1) if (cx, bottom) in r.solid]
        if inside or not floor or (o["y"] + o["h"]) % T:
            problems.append("%s at (%d, %d) does not stand on a floor in open space" % (o["type"], o["x"], o["y"]))
    astray = set()
    problems += check_enemies(r, objs, level.nodes, astray)
    problems += ambushes(r, objs, level.nodes, astray)
    summary = "%d places reachable, %d on the way back" % (len(out), len(back))
    return problems, notes, summary


def check_enemies(r, objs, nodes, astray):
    """Standing room where each enemy appears; patrol points on its own floor, away from ladder holes.
    Adds to `astray` the enemies with a patrol point off their floor."""
    problems = []
    landed = {}
    for o in objs:
        if o["type"] not in ENEMIES:
            continue
        bx, by = o["x"], o["y"] - 40
        if r.blocked(bx, by) or r.blocked(bx, by + 10):
            problems.append("enemy %s appears inside terrain at (%d, %d)" % (o["name"], bx, by))
        land = _fall(r, bx, by)
        landed[o["name"]] = land
        if land is None:
            problems.append("enemy %s falls out of the map" % o["name"])
    kinds = {o["name"]: o["type"] for o in objs if o["type"] in ENEMIES}
    patrolled = set()
    for n in nodes:
        if n["name"] != "patrol" or not n["enemy"]:
            continue
        land = landed.get(n["enemy"], "missing")
        if land == "missing":
            problems.append("patrol node at (%d, %d) names no enemy %r" % (n["x"], n["y"], n["enemy"]))
            continue
        patrolled.add(n["enemy"])
        if land is None:
            continue
        ex, feet = land
        lo, hi = sorted((ex, int(n["x"])))
        # a sword enemy turning at a patrol point slides on about 12 px; keep floor under the slide
        margin = SWORD_SLIDE if kinds[n["enemy"]] == "enemy" else 0
        lo, hi = lo - margin, hi + margin
        for px in range(lo - lo % STEP, hi + 1, STEP):
            if not r.standable(px, feet):
                problems.append("patrol point (%d, %d) of %s is not on its walkable floor (gap or wall at x=%d)"
                                % (n["x"], n["y"], n["enemy"], px))
                astray.add(n["enemy"])
                break
    for name in landed:
        if name not in patrolled:
            problems.append("enemy %s has no patrol points" % name)
    return problems


def patrol_spans(r, objs, nodes):
    """Each enemy's patrol as (left, right, feet): from where it lands to its farthest points."""
    spans = {}
    for o in objs:
        if o["type"] not in ENEMIES:
            continue
        land = _fall(r, o["x"], o["y"] - 40)
        points = [int(n["x"]) for n in nodes if n["name"] == "patrol" and n["enemy"] == o["name"]]
        if land and points:
            spans[o["name"]] = (min([land[0]] + points), max([land[0]] + points), land[1])
    return spans


def ambushes(r, objs, nodes, astray):
    """Patrols that come within an enemy's sight of the top of a ladder on their floor: the enemy sees Jim
    before his head clears the floor, meets him as he climbs out and follows him down the hole. A sword
    enemy's slide past its turning points counts. A patrol already off its floor (`astray`) has no span to
    measure."""
    problems = []
    kinds = {o["name"]: o["type"] for o in objs if o["type"] in ENEMIES}
    for name, (lo, hi, feet) in sorted(patrol_spans(r, objs, nodes).items()):
        if name in astray:
            continue
        sees = SEES[kinds[name]]
        slide = SWORD_SLIDE if kinds[name] == "enemy" else 0
        for lx, ly, lw, lh in r.ladders:
            if int(ly + LADDER_TOP_REACH) != feet:
                continue
            gap = max(lx - (hi + slide), (lo - slide) - lx, 0)
            if gap < sees:
                problems.append("the patrol of %s comes within %d px of the top of the ladder at tile %d; it sees "
                                "Jim %d px away and meets him as he climbs out (keep it farther)"
                                % (name, gap, _tile(lx), sees))
    return problems


def _fall(r, x, y):
    """Where a body dropped at (x, y) comes to stand; enemies do not catch ladders."""
    saved, r.ladders = r.ladders, []
    try:
        land = r.fly(x, y, 0.0, 0.0)
    finally:
        r.ladders = saved
    return land
