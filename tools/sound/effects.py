"""The game's synthesised sound effects, one recipe per file, built from the kit in dsp.py.

Each recipe returns a raw signal; make_sounds.py fades, normalises and writes it. Durations are
chosen for how the game plays each sound (see the notes on each recipe).
"""

import math

from dsp import (RATE, Noise, biquad, exp_decay, fade, gain, highpass1, lowpass1, mix, mul,
                 partials, pluck, pulse, saw, seconds, sine, soft_clip, envelope, triangle)


def unit(sig):
    """Scales a layer to peak 1, so the mix gains below read as relative levels."""
    p = max(abs(x) for x in sig)
    return [x / p for x in sig] if p else sig


def arrow_fly():
    # Replayed each time it ends while the arrow is in the air, so it is an even, airy hiss with a
    # feather flutter whose cycles fit the length exactly: the replays join into one steady whirr.
    dur = 0.45
    n = seconds(dur)
    rng = Noise(11)
    air = biquad(rng.white(dur), "bandpass", lambda t: 2100 + 300 * math.sin(math.pi * t), q=1.2)
    body = biquad(Noise(12).white(dur), "bandpass", 750, q=2.0)
    whistle = gain(sine(lambda t: 1780 + 40 * t, dur), 0.05)
    flutter_hz = 20.0 / dur  # 20 whole flutter cycles
    flutter = [0.72 + 0.28 * math.sin(math.pi * 2 * flutter_hz * i / RATE) for i in range(n)]
    sig = mix(air, (body, 0.6, 0), whistle)
    sig = mul(sig, flutter)
    return fade(sig, 0.020, 0.020)


def bow_release():
    # The string's snap: a bright thwip of air, the low twang of the string and a knock of the limbs.
    dur = 0.40
    n = seconds(dur)
    thwip = mul(highpass1(Noise(21).white(0.05), 2500), exp_decay(seconds(0.05), 0.04, 0.001))
    string = lowpass1(pluck(98.0, dur, seed=22, brightness=0.55, decay=0.994), 3500)
    string = mul(string, exp_decay(n, 0.35, 0.002))
    overtone = mul(sine(lambda t: 205 - 12 * t, dur), exp_decay(n, 0.20, 0.002))
    knock = mul(sine(lambda t: 90 - 30 * t, 0.12), exp_decay(seconds(0.12), 0.08, 0.001))
    return fade(mix((thwip, 0.7, 0), (string, 0.9, 0.004), (overtone, 0.3, 0.004), (knock, 0.6, 0)),
                0.002, 0.010)


def woosh():
    # A patrolling soldier's blade cutting air; he swishes every one to two seconds, so it is short.
    dur = 0.42
    n = seconds(dur)
    sweep = lambda t: 320 + 1500 * math.sin(math.pi * t) ** 2
    low = biquad(Noise(31).white(dur), "bandpass", sweep, q=2.2)
    high = biquad(Noise(32).white(dur), "bandpass", lambda t: 2 * sweep(t), q=3.0)
    shape = [math.sin(math.pi * i / n) ** 1.6 for i in range(n)]
    return fade(mul(mix(low, (high, 0.4, 0)), shape), 0.004, 0.010)


def _chainsaw(base, chug_hz, seed, grit):
    # Restarted every three frames while a sword enemy charges: what counts is the first 50 ms,
    # which must buzz at once. The whole sound still ends cleanly for the slower restarts.
    dur = 0.15
    n = seconds(dur)
    rng = Noise(seed)
    jitter = [rng.uniform(-1, 1) for _ in range(8)]
    freq = lambda t: base * (1 + 0.03 * jitter[min(7, int(t * 8))])
    motor = saw(freq, dur)
    rasp = biquad(Noise(seed + 1).white(dur), "bandpass", 1600, q=1.5)
    chug = [0.62 + 0.38 * (1.0 if (i * chug_hz / RATE) % 1.0 < 0.5 else -0.2) for i in range(n)]
    chug = lowpass1(chug, 300)
    sig = mix(motor, (rasp, grit, 0))
    sig = soft_clip(mul(sig, chug), 2.4)
    # The rasp lives in the mids; the motor's fundamental alone would only rumble.
    sig = biquad(highpass1(lowpass1(sig, 5200), 160), "peak", 1000, q=0.8, gain_db=7.0)
    env = envelope([(0, 0), (0.004, 1.0), (0.10, 0.85), (dur, 0.0)], n)
    return fade(mul(sig, env), 0.003, 0.012)


def chainsaw():
    return _chainsaw(96.0, 32.0, 41, 0.8)


def chainsaw2():
    return _chainsaw(122.0, 38.0, 43, 1.1)


def _chime(base, dur, seed, sparkle=False):
    # A short glassy ping that slides up into its note: the bow reaching the next charge level.
    n = seconds(dur)
    glide = seconds(0.035)
    tone_freq = lambda t: base * (0.88 + 0.12 * min(1.0, t * n / glide))
    tone = mul(sine(tone_freq, dur), exp_decay(n, dur * 0.9, 0.003))
    ring = partials(base, dur, [(2.0, 0.35, dur * 0.35), (3.01, 0.15, dur * 0.2), (4.2, 0.06, dur * 0.12)])
    ring = mul(ring, envelope([(0, 0), (0.004, 1), (dur, 1)], n))
    layers = [(tone, 0.8, 0), (ring, 1.0, 0)]
    if sparkle:
        top = mul(sine(base * 2, dur - 0.06), exp_decay(seconds(dur - 0.06), (dur - 0.06) * 0.8, 0.002))
        layers.append((top, 0.45, 0.06))
        layers.append((gain(highpass1(Noise(seed).white(0.03), 4000), 0.15), 1.0, 0.06))
    return fade(mix(*layers, length=n), 0.002, 0.015)


def charge1():
    return _chime(523.25, 0.22, 51)           # C5


def charge2():
    return _chime(783.99, 0.22, 52)           # G5


def charge3():
    # C6 with a second ping: full power. The game replays it each time it ends while the bow is held
    # at full charge, so it rings a little longer than the others to keep that repeat unhurried.
    return _chime(1046.50, 0.55, 53, True)


def click():
    # A dry catch with nothing to release: two small ticks of wood and metal, no ring.
    dur = 0.08
    t1 = mul(biquad(Noise(61).white(0.012), "bandpass", 3400, q=2.0), exp_decay(seconds(0.012), 0.006, 0.0008))
    t2 = mul(biquad(Noise(62).white(0.012), "bandpass", 2200, q=2.5), exp_decay(seconds(0.012), 0.007, 0.0008))
    knock = mul(sine(lambda t: 700 - 150 * t, 0.045), exp_decay(seconds(0.045), 0.03, 0.0008))
    return fade(mix((t1, 1.0, 0.002), (knock, 0.45, 0.002), (t2, 0.8, 0.030), length=seconds(dur)),
                0.0015, 0.008)


def arrow_hit():
    # An arrow biting into wood or stone: a knock, a woody crack and the shaft's short shiver.
    dur = 0.36
    n = seconds(dur)
    thump = mul(sine(lambda t: 150 - 80 * t, dur), exp_decay(n, 0.09, 0.001))
    crack = mul(biquad(Noise(71).white(dur), "bandpass", 650, q=4.0), exp_decay(n, 0.06, 0.0008))
    snap = mul(biquad(Noise(72).white(dur), "bandpass", 1700, q=5.0), exp_decay(n, 0.04, 0.0008))
    shiver = [math.sin(2 * math.pi * 310 * i / RATE) * (0.6 + 0.4 * math.sin(2 * math.pi * 27 * i / RATE))
              for i in range(n)]
    shiver = mul(shiver, exp_decay(n, 0.28, 0.010))
    # Narrow noise bands carry little power, hence their large gains against the thump.
    return fade(mix((thump, 0.7, 0), (crack, 9.0, 0), (snap, 6.0, 0), (shiver, 0.15, 0.01), length=n),
                0.0015, 0.020)


def flesh_hit():
    # A dull thud with a wet edge; it plays on every hit a fighter takes, so it stays short.
    dur = 0.24
    n = seconds(dur)
    thud = mul(sine(lambda t: 95 - 40 * t, dur), exp_decay(n, 0.10, 0.001))
    squelch = biquad(Noise(81).white(dur), "lowpass", lambda t: 2600 * (1 - t) + 300, q=1.8)
    squelch = mul(squelch, exp_decay(n, 0.12, 0.002))
    smack = mul(biquad(Noise(82).white(dur), "bandpass", 380, q=2.0), exp_decay(n, 0.05, 0.001))
    return fade(mix((thud, 1.0, 0), (squelch, 0.9, 0.003), (smack, 1.4, 0), length=n), 0.0015, 0.020)


def bell():
    # One heavy toll when Jim falls; the music has just stopped, so it rings out over silence.
    dur = 3.0
    n = seconds(dur)
    base = 196.0  # G3
    modes = [(0.5, 0.50, 2.8), (1.0, 0.80, 2.2), (1.19, 0.45, 1.6), (1.50, 0.30, 1.3), (2.0, 0.45, 1.1),
            (2.52, 0.20, 0.7), (2.66, 0.22, 0.6), (3.01, 0.15, 0.45), (4.07, 0.10, 0.30), (5.43, 0.06, 0.20)]
    body = partials(base, dur, modes)
    strike = mul(lowpass1(Noise(91).white(0.02), 1800), exp_decay(seconds(0.02), 0.012, 0.0008))
    sig = mix(body, (strike, 0.5, 0), length=n)
    sig = mul(sig, envelope([(0, 0), (0.003, 1), (dur - 0.5, 1), (dur, 0)], n))
    return fade(sig, 0.002, 0.02)


def crown_get():
    # A bright rising arpeggio with a shimmer of twinkles: the crown is Jim's.
    dur = 1.1
    n = seconds(dur)
    notes = [1046.50, 1318.51, 1567.98, 2093.00]  # C6 E6 G6 C7
    layers = []
    for k, f in enumerate(notes):
        d = dur - 0.07 * k
        tone = partials(f, d, [(1.0, 0.8, 0.35), (2.0, 0.25, 0.15), (3.0, 0.08, 0.08)])
        tone = mul(tone, envelope([(0, 0), (0.003, 1), (d, 1)], seconds(d)))
        layers.append((tone, 0.7, 0.07 * k))
    rng = Noise(101)
    for k in range(14):
        t0 = 0.25 + 0.6 * k / 14 + rng.uniform(0, 0.03)
        f = rng.uniform(3000, 6000)
        d = 0.12
        ping = mul(sine(f, d), exp_decay(seconds(d), 0.08, 0.001))
        layers.append((ping, 0.18 * (1 - k / 16), t0))
    sig = mix(*layers, length=n)
    sig = mul(sig, envelope([(0, 1), (dur - 0.25, 1), (dur, 0)], n))
    return fade(sig, 0.002, 0.02)


def bridge():
    # The drawbridge letting down: wood creaking on its hinge, the chain running out, the landing.
    dur = 2.7
    n = seconds(dur)
    rng = Noise(111)
    # Stick-slip creak: a train of tiny impulses at a wandering rate, rung through wooden resonances.
    pulses = [0.0] * n
    t = 0.05
    while t < 2.1:
        i = seconds(t)
        pulses[i] = 1.0
        rate = 34 + 22 * math.sin(t * 4.1) + 10 * math.sin(t * 9.7)
        t += 1.0 / rate * (1 + 0.15 * rng.next())
    creak = mix(biquad(pulses, "bandpass", 310, q=9.0), (biquad(pulses, "bandpass", 820, q=7.0), 0.6, 0),
                (biquad(pulses, "bandpass", 1500, q=6.0), 0.3, 0))
    swell = envelope([(0, 0), (0.25, 1), (0.9, 0.6), (1.3, 1), (1.9, 0.7), (2.15, 0), (dur, 0)], n)
    creak = mul(unit(creak), swell)
    # Chain: metallic clinks, quick and irregular while the chain runs.
    clinks = [0.0] * n
    t = 0.3
    while t < 2.1:
        f = rng.uniform(2400, 4200)
        c = partials(f, 0.05, [(1.0, 1.0, 0.02), (1.47, 0.6, 0.015), (2.31, 0.3, 0.01)])
        j0 = seconds(t)
        a = 0.4 + 0.3 * rng.next()
        for j, v in enumerate(c):
            if j0 + j < n:
                clinks[j0 + j] += a * v
        t += rng.uniform(0.015, 0.05)
    # Landing: the deck slams down on the far bank.
    land_t = 2.15
    boom = mul(sine(lambda x: 70 - 25 * x, dur - land_t), exp_decay(seconds(dur - land_t), 0.35, 0.002))
    dust = mul(lowpass1(Noise(112).white(dur - land_t), 400), exp_decay(seconds(dur - land_t), 0.25, 0.002))
    sig = mix((creak, 0.8, 0), (unit(clinks), 0.35, 0), (boom, 0.6, land_t), (dust, 0.8, land_t), length=n)
    return fade(sig, 0.005, 0.03)


# file name -> (recipe, loudness trim in dB, what it is)
# The trims are deliberate: sounds that repeat many times a second sit a little under the one-shots
# so a chasing soldier or a volley of arrows does not drown the rest.
EFFECTS = {
    "arrow_fly": (arrow_fly, -4.0, "arrow in flight, replayed while it flies"),
    "arrow_hit": (arrow_hit, 0.0, "arrow striking the terrain"),
    "bell": (bell, 0.0, "a toll on Jim's death"),
    "bow_release": (bow_release, 0.0, "bow string release"),
    "bridge": (bridge, 0.0, "drawbridge letting down"),
    "chainSaw": (chainsaw, -3.0, "charging sword enemy buzz, variant 0"),
    "chainSaw2": (chainsaw2, -3.0, "charging sword enemy buzz, variant 1"),
    "charge1": (charge1, 0.0, "bow charge cue, first level"),
    "charge2": (charge2, 0.0, "bow charge cue, second level"),
    "charge3": (charge3, 0.0, "bow charge cue, full"),
    "click": (click, 0.0, "empty bow"),
    "crown_get": (crown_get, 0.0, "crown taken"),
    "flesh_hit": (flesh_hit, 0.0, "a fighter is hit"),
    "woosh": (woosh, 0.0, "patrolling sword enemy swish"),
}
