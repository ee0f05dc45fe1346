"""Jim, the player: walk 0-15, idle 16-31, die 32-62 (63 holds the last pose), climb 64-67; 23 x 30 frames.
Also the older costume sheet kept as player_old.png."""

import math

from art import Art
from canvas import Canvas, sheet

FW, FH = 23, 30

JIM = {
    "hood": "green2", "hood_hi": "green3", "hood_lo": "green1",
    "tunic": "wood2", "tunic_hi": "wood3", "tunic_lo": "wood1",
    "legs": "green2", "legs_hi": "green3", "legs_back": "green1", "boot": "wood2", "boot_back": "wood1",
}
OLD = dict(JIM, hood="blue2", hood_hi="blue3", hood_lo="blue1", tunic="red1", tunic_hi="red2",
           tunic_lo="red0", legs="wood1", legs_back="wood0")


def _limb(c, pts, colour, width=2):
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        for k in range(width):
            c.line(x0 + k, y0, x1 + k, y1, colour)


def _boot(c, x, y, colour, forward=1):
    x, y = int(round(x)), int(round(y))
    c.rect(x - (1 if forward > 0 else 2), y - 1, 4, 2, colour)


def leg_points(hip, foot, bend):
    hx, hy = hip
    fx, fy = foot
    kx = (hx + fx) / 2 + bend
    ky = (hy + fy) / 2
    return [(hx, hy), (kx, ky), (fx, fy - 1)]


def draw_side(pose, col=JIM):
    """Jim seen from the side, facing right, as an un-outlined body."""
    c = Canvas(FW, FH)
    bob = pose.get("bob", 0)
    lean = pose.get("lean", 0)          # head and shoulders shift in x
    hip_y = pose.get("hip_y", 20)
    top = hip_y - 20 + bob              # 0 when standing
    hx = 11
    # back arm
    sh = (hx - 1 + lean, 12 + top)
    hand = pose.get("back_hand", (hx - 2 + lean, 18 + top))
    _limb(c, [sh, hand], col["tunic_lo"])
    c.rect(int(hand[0]), int(hand[1]), 2, 2, "skin0")
    # back leg
    legs = pose["legs"]
    (bh, bf, bb), (fh, ff, fb) = legs
    _limb(c, leg_points(bh, bf, bb), col["legs_back"])
    _boot(c, bf[0], bf[1], col["boot_back"])
    # torso: shoulders, a narrower waist, the tunic skirt flaring over the hips
    t0 = 11 + top
    hb = hip_y + bob
    c.poly([(hx - 3 + lean, t0), (hx + 3 + lean, t0), (hx + 2.5, hb - 3), (hx + 4, hb + 1),
            (hx - 4, hb + 1), (hx - 2.5, hb - 3)], col["tunic"])
    c.vline(hx - 3 + lean, t0, t0 + 3, col["tunic_hi"])
    c.set(hx - 3, hb - 1, col["tunic_hi"])
    c.vline(hx + 2 + lean, t0 + 2, t0 + 5, col["tunic_lo"])
    c.hline(hx - 3, hx + 3, hb, col["tunic_lo"])
    belt_y = hb - 3
    c.hline(hx - 2, hx + 2, belt_y, "wood0")
    c.set(hx + 1, belt_y, "gold2")
    # quiver on the back, slung from behind the head down to the hip, arrows showing at the top
    qx, qy = hx - 7 + lean, 6 + top
    c.line(qx + 1, qy, qx + 4, qy + 10, "red1", 2)
    c.line(qx + 1, qy + 1, qx + 4, qy + 11, "red0")
    c.set(qx + 1, qy, "gold2")
    c.set(qx + 2, qy, "gold1")
    c.set(qx, qy - 2, "stone4")
    c.set(qx + 1, qy - 1, "wood3")
    c.set(qx + 2, qy - 2, "red3")
    c.set(qx + 1, qy - 3, "stone4")
    c.set(qx + 3, qy - 1, "stone3")
    c.line(hx + 2 + lean, t0, hx - 2, belt_y - 1, "wood1")   # quiver strap across the chest
    # front leg
    fpts = leg_points(fh, ff, fb)
    _limb(c, fpts, col["legs"])
    c.line(fpts[0][0], fpts[0][1], fpts[1][0], fpts[1][1], col.get("legs_hi", col["legs"]))
    _boot(c, ff[0], ff[1], col["boot"])
    # front arm (only in poses where the bow arm is put away)
    if "front_hand" in pose:
        fsh = (hx + 1 + lean, 12 + top)
        fhand = pose["front_hand"]
        _limb(c, [fsh, fhand], col["tunic"])
        c.rect(int(fhand[0]), int(fhand[1]), 2, 2, "skin1")
    # head in the hood
    draw_head(c, hx + lean + pose.get("head_dx", 0), 6 + top + pose.get("head_dy", 0), pose, col)
    return c


def draw_head(c, cx, cy, pose, col):
    tip = pose.get("tip", 0)
    # hood point trailing behind
    c.poly([(cx - 2, cy - 2), (cx - 6 - tip, cy + 2 + tip), (cx - 2, cy + 4)], col["hood"])
    c.ellipse(cx + 0.5, cy + 0.5, 4.6, 4.6, col["hood"])
    c.rect(cx - 3, cy + 3, 7, 3, col["hood"])             # hood cape over the shoulders
    c.hline(cx - 2, cx + 3, cy + 5, col["hood_lo"])
    # face opening
    c.rect(cx + 1, cy - 1, 4, 5, "skin1")
    c.hline(cx + 1, cx + 4, cy - 1, "skin2")
    c.set(cx + 1, cy + 3, "skin0")
    c.set(cx + 5, cy + 1, "skin1")                        # nose
    eye = pose.get("eye", "open")
    if eye == "open":
        c.set(cx + 3, cy, "ink")
        c.set(cx + 3, cy + 1, "ink")
    elif eye == "closed":
        c.set(cx + 3, cy + 1, "skin0")
        c.set(cx + 4, cy + 1, "skin0")
    else:
        c.set(cx + 3, cy, "ink")
        c.set(cx + 4, cy + 1, "ink")
    c.set(cx + 3, cy + 3, "skin0")                        # mouth
    if pose.get("ouch"):
        c.set(cx + 3, cy + 3, "red0")
        c.set(cx + 4, cy + 3, "red0")
    # hood rim lit from the top left
    c.set(cx - 2, cy - 4, col["hood_hi"])
    c.hline(cx - 1, cx + 2, cy - 4, col["hood_hi"])
    c.set(cx - 3, cy - 3, col["hood_hi"])
    c.set(cx - 4, cy - 2, col["hood_hi"])
    c.vline(cx + 5, cy - 2, cy - 1, col["hood_lo"])


def outlined(body):
    c = Canvas(body.w, body.h)
    c.blit(body, 0, 0)
    c.outline("ink")
    c.blit(body, 0, 0)
    return c


def stand_legs(spread=0, hip_y=20):
    return [((9.5 - 0.5, hip_y), (9 - spread, 29), 0.5), ((12, hip_y), (13 + spread, 29), 0.5)]


# One stride: the foot is planted for 10 frames, sweeping back under the body, then swings forward
# through the air for 6. The other foot runs 8 frames behind.
STRIDE_X = [5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -4, -2, 0, 2, 4, 5]
STRIDE_LIFT = [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 4, 3, 2, 1]
BOB = [1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1]


def walk_pose(k):
    legs = []
    for off, hipx in ((8, 9.5), (0, 11.5)):
        j = (k + off) % 16
        fx = 11 + STRIDE_X[j]
        lift = STRIDE_LIFT[j]
        bend = 0.5 + lift * 0.7 if STRIDE_X[j] >= -2 or lift else -0.5
        legs.append(((hipx, 20), (fx, 29 - lift), bend))
    sw = STRIDE_X[(k + 8) % 16] / 5.0
    return {"legs": legs, "bob": BOB[k], "lean": 1, "back_hand": (9 + 3 * sw, 18 - abs(sw)),
            "tip": 1 if BOB[k] == 0 else 0}


def idle_pose(k):
    bob = 1 if 5 <= k <= 11 else 0
    return {"legs": stand_legs(), "bob": bob, "eye": "closed" if k == 13 else "open",
            "tip": 1 if 6 <= k <= 12 else 0}


def death_frames(col):
    frames = []
    # 0-7: struck, thrown back, staggering
    recoil = [(-1, 0), (-2, 0), (-2, 1), (-3, 1), (-2, 1), (-2, 1), (-1, 2), (-1, 2)]
    for i, (lean, dy) in enumerate(recoil):
        legs = [((9, 20 + dy), (7 + min(i, 3) // 2, 29), -1), ((12, 20 + dy), (13, 29), 1)]
        pose = {"legs": legs, "lean": lean, "hip_y": 20 + dy, "ouch": True, "eye": "x",
                "back_hand": (4, 12 + dy), "front_hand": (16, 16 + dy)}
        frames.append(outlined(draw_side(pose, col)))
    # 8-13: knees buckle to a kneel
    for i in range(6):
        t = (i + 1) / 6
        hip_y = int(round(22 + 4 * t))
        legs = [((9, hip_y), (6, 29), 2 + 3 * t), ((12, hip_y), (11, 29), 3 + 3 * t)]
        pose = {"legs": legs, "lean": -1, "hip_y": hip_y, "eye": "x",
                "back_hand": (7, hip_y - 2), "front_hand": (14, hip_y - 1)}
        frames.append(outlined(draw_side(pose, col)))
    kneel = draw_side({"legs": [((9, 26), (6, 29), 5), ((12, 26), (11, 29), 6)], "lean": -1, "hip_y": 26,
                       "eye": "x", "back_hand": (7, 24), "front_hand": (14, 25)}, col)
    lying = lying_pose(col)
    # 14-19: topple backwards, turning about the knees and sliding into the lying pose
    pivot = (15.5, 28.5)
    for i, a in enumerate([-10, -22, -36, -50, -63, -75]):
        rot = kneel.rotated(a, pivot[0], pivot[1], FW, FH, round(7 * (i + 1) / 6), -(i // 2))
        frames.append(outlined(rot))
    # 20-23: the thump and a small bounce
    for dy in (0, -1, -1, 0):
        b = Canvas(FW, FH)
        b.blit(lying, 0, dy)
        frames.append(outlined(b))
    # 24-30 (+ the spare frame 63): lying still
    still = outlined(lying)
    while len(frames) < 32:
        frames.append(still)
    return frames


def lying_pose(col):
    """Flat on his back, head to the left (behind him), knees up, eyes shut."""
    b = Canvas(FW, FH)
    # spilled arrows from the quiver
    b.hline(0, 6, 29, "wood3")
    b.set(0, 28, "red2")
    b.set(7, 29, "stone4")
    # legs, knees up
    _limb(b, [(15, 27), (18, 23), (21, 28)], col["legs_back"])
    _limb(b, [(16, 27), (19, 22), (21, 27)], col["legs"])
    b.rect(20, 27, 3, 2, col["boot"])
    # torso
    b.rect(9, 24, 8, 5, col["tunic"])
    b.hline(9, 16, 24, col["tunic_hi"])
    b.hline(9, 16, 28, col["tunic_lo"])
    b.vline(14, 24, 28, "wood0")
    b.set(14, 25, "gold2")
    # arm flung out on the ground
    _limb(b, [(10, 25), (14, 24)], col["tunic_lo"])
    b.rect(15, 24, 2, 2, "skin1")
    # head in the hood, face turned up
    b.ellipse(5.5, 25.5, 4.4, 3.9, col["hood"])
    b.rect(2, 28, 9, 1, col["hood_lo"])
    b.rect(4, 22, 4, 3, "skin1")
    b.hline(4, 7, 22, "skin2")
    b.set(8, 23, "skin1")
    b.set(5, 23, "ink")
    b.set(6, 24, "skin0")
    b.set(2, 23, col["hood_hi"])
    b.hline(3, 4, 22, col["hood_hi"])
    return b


def climb_frames(col):
    """Seen from behind on the ladder: hands reach up in turn, the opposite knee lifts."""
    frames = []
    for k in range(4):
        b = Canvas(FW, FH)
        up = k < 2                      # left hand high in frames 0-1, right hand high in 2-3
        lift = [1, 2, 1, 0][k]
        lk, rk = (22, 25) if up else (25, 22)
        lfoot = 29 - (2 if up else 0) * (lift > 0)
        rfoot = 29 - (0 if up else 2) * (lift > 0)
        _limb(b, [(9, 20), (8, lk), (8, lfoot)], col["legs_back"] if up else col["legs"])
        _limb(b, [(12, 20), (13, rk), (13, rfoot)], col["legs"] if up else col["legs_back"])
        b.rect(7, lfoot - 1, 3, 2, col["boot"])
        b.rect(13, rfoot - 1, 3, 2, col["boot"])
        b.poly([(7.5, 11), (15.5, 11), (16, 21), (7, 21)], col["tunic"])
        b.vline(7, 12, 20, col["tunic_hi"])
        b.vline(15, 12, 20, col["tunic_lo"])
        b.hline(7, 15, 17, "wood0")
        # hood from behind
        b.ellipse(11.5, 6.5, 4.6, 4.4, col["hood"])
        b.rect(7, 9, 9, 3, col["hood"])
        b.hline(8, 12, 2, col["hood_hi"])
        b.set(7, 3, col["hood_hi"])
        b.set(7, 4, col["hood_hi"])
        b.vline(15, 5, 10, col["hood_lo"])
        b.hline(8, 15, 11, col["hood_lo"])
        # quiver across the back, fletchings over the right shoulder
        b.line(14, 7, 10, 18, "red1", 2)
        b.line(15, 8, 11, 18, "red0")
        b.set(14, 7, "gold2")
        b.set(15, 7, "gold1")
        b.set(14, 5, "stone4")
        b.set(15, 6, "red3")
        b.set(16, 5, "stone4")
        # arms reaching for the rungs, outside the hood
        lh = (4, 2 + (0 if up else 5))
        rh = (17, 2 + (5 if up else 0))
        _limb(b, [(7, 12), (5, 8), lh], col["tunic_lo"])
        _limb(b, [(15, 12), (17, 8), rh], col["tunic_lo"])
        b.rect(lh[0], lh[1] - 1, 2, 2, "skin1")
        b.rect(rh[0], rh[1] - 1, 2, 2, "skin1")
        frames.append(outlined(b))
    return frames


def jim_frames(col=JIM):
    frames = [outlined(draw_side(walk_pose(k), col)) for k in range(16)]
    frames += [outlined(draw_side(idle_pose(k), col)) for k in range(16)]
    frames += death_frames(col)            # 32..63
    frames += climb_frames(col)            # 64..67
    assert len(frames) == 68
    return frames


def build():
    return [
        Art("player.png", sheet(jim_frames(), 17), (FW, FH)),
        Art("player_old.png", sheet(jim_frames(OLD)[:32], 16), (FW, FH)),
    ]
