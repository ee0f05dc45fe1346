"""Small synthesis kit for the game's sounds: oscillators, seeded noise, envelopes, filters, WAV I/O.

Pure standard-library Python. A signal is a plain list of floats in -1..1 at RATE samples per second.
Everything is deterministic: noise comes from our own xorshift generator, never from the clock.
"""

import math
import struct
import wave

RATE = 44100
TAU = 2.0 * math.pi


def seconds(n):
    return int(round(n * RATE))


def silence(duration):
    return [0.0] * seconds(duration)


# ---------------------------------------------------------------- noise

class Noise:
    """xorshift32 white noise: the same seed always gives the same samples, on every machine."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 0x9E3779B9) & 0xFFFFFFFF or 1

    def next(self):
        s = self.state
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.state = s
        return s / 2147483647.5 - 1.0

    def uniform(self, lo, hi):
        return lo + (hi - lo) * (self.next() * 0.5 + 0.5)

    def white(self, duration):
        n = seconds(duration)
        nxt = self.next
        return [nxt() for _ in range(n)]


# ---------------------------------------------------------------- oscillators

def _freq_at(freq, i, n):
    """freq is a number or a function of t in 0..1 across the signal."""
    return freq(i / max(1, n - 1)) if callable(freq) else freq


def sine(freq, duration, phase=0.0):
    n = seconds(duration)
    out = [0.0] * n
    ph = phase
    for i in range(n):
        out[i] = math.sin(TAU * ph)
        ph += _freq_at(freq, i, n) / RATE
    return out


def _poly_blep(t, dt):
    # Softens the jump of a naive square so high notes do not alias into a hiss.
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def pulse(freq, duration, duty=0.5, phase=0.0):
    n = seconds(duration)
    out = [0.0] * n
    ph = phase % 1.0
    for i in range(n):
        dt = _freq_at(freq, i, n) / RATE
        v = 1.0 if ph < duty else -1.0
        v += _poly_blep(ph, dt)
        v -= _poly_blep((ph - duty) % 1.0, dt)
        out[i] = v
        ph += dt
        if ph >= 1.0:
            ph -= 1.0
    return out


def saw(freq, duration, phase=0.0):
    n = seconds(duration)
    out = [0.0] * n
    ph = phase % 1.0
    for i in range(n):
        dt = _freq_at(freq, i, n) / RATE
        out[i] = 2.0 * ph - 1.0 - _poly_blep(ph, dt)
        ph += dt
        if ph >= 1.0:
            ph -= 1.0
    return out


def triangle(freq, duration, phase=0.0, steps=0):
    """steps > 0 quantises the wave to that many levels, the coarse staircase of old sound chips."""
    n = seconds(duration)
    out = [0.0] * n
    ph = phase % 1.0
    for i in range(n):
        v = 4.0 * ph - 1.0 if ph < 0.5 else 3.0 - 4.0 * ph
        if steps:
            v = round((v + 1.0) * 0.5 * (steps - 1)) / (steps - 1) * 2.0 - 1.0
        out[i] = v
        ph += _freq_at(freq, i, n) / RATE
        if ph >= 1.0:
            ph -= 1.0
    return out


def partials(base, duration, components):
    """Sum of decaying sines: components is [(ratio, amplitude, decay_seconds), ...]. Bells, chimes, plucks."""
    n = seconds(duration)
    out = [0.0] * n
    for ratio, amp, decay in components:
        f = base * ratio
        if f >= RATE / 2:
            continue
        w = TAU * f / RATE
        k = math.exp(-1.0 / (decay * RATE))
        g = amp
        # Rotating phasor: one multiply per sample instead of a sin call.
        c, s = math.cos(w), math.sin(w)
        re, im = 1.0, 0.0
        for i in range(n):
            out[i] += g * im
            re, im = re * c - im * s, re * s + im * c
            g *= k
    return out


def pluck(freq, duration, seed, brightness=0.5, decay=0.996):
    """A plucked string: a noise burst circulating through a damped delay line."""
    n = seconds(duration)
    period = max(2, int(RATE / freq))
    rng = Noise(seed)
    line = [rng.next() for _ in range(period)]
    out = [0.0] * n
    idx = 0
    prev = 0.0
    for i in range(n):
        v = line[idx]
        out[i] = v
        nv = decay * (brightness * v + (1.0 - brightness) * prev)
        prev = v
        line[idx] = nv
        idx += 1
        if idx == period:
            idx = 0
    return out


# ---------------------------------------------------------------- envelopes and shaping

def envelope(points, n):
    """Piecewise-linear envelope through (time_seconds, level) points, length n samples."""
    out = [0.0] * n
    pts = [(seconds(t), lv) for t, lv in points]
    j = 0
    for i in range(n):
        while j + 1 < len(pts) and pts[j + 1][0] <= i:
            j += 1
        if j + 1 >= len(pts):
            out[i] = pts[-1][1]
        else:
            (a, la), (b, lb) = pts[j], pts[j + 1]
            out[i] = la + (lb - la) * ((i - a) / (b - a) if b > a else 1.0)
    return out


def adsr(n, attack, decay, sustain, release, hold=None):
    """Attack, decay to sustain, hold, then release to zero by the end of n samples."""
    total = n / RATE
    rel_start = max(attack + decay, total - release) if hold is None else attack + decay + hold
    return envelope([(0, 0.0), (attack, 1.0), (attack + decay, sustain),
                     (rel_start, sustain), (min(total, rel_start + release), 0.0)], n)


def exp_decay(n, seconds_to_1pct, attack=0.002):
    out = [0.0] * n
    a = seconds(attack)
    k = math.exp(math.log(0.01) / max(1, seconds(seconds_to_1pct)))
    g = 1.0
    for i in range(n):
        if i < a:
            out[i] = i / a
        else:
            out[i] = g
            g *= k
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def gain(a, g):
    return [x * g for x in a]


def mix(*tracks, length=None):
    """Adds signals; each item is a signal or (signal, gain, offset_seconds)."""
    items = [(t, 1.0, 0.0) if isinstance(t, list) else t for t in tracks]
    n = length if length is not None else max(seconds(o) + len(s) for s, _, o in items)
    out = [0.0] * n
    for s, g, o in items:
        off = seconds(o)
        for i, v in enumerate(s):
            j = off + i
            if 0 <= j < n:
                out[j] += v * g
    return out


def fade(sig, fade_in=0.003, fade_out=0.005):
    """Raised-cosine fades so a sound never starts or stops on a jump (which the ear hears as a click)."""
    out = list(sig)
    n = len(out)
    fi, fo = min(n, seconds(fade_in)), min(n, seconds(fade_out))
    for i in range(fi):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(fo):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    if n:
        out[0] = 0.0
        out[-1] = 0.0
    return out


def soft_clip(sig, drive=1.0):
    t = math.tanh(drive) or 1.0
    return [math.tanh(drive * x) / t for x in sig]


def remove_mean(sig):
    """Takes out a constant offset without a filter, so a seamless loop stays seamless."""
    m = sum(sig) / len(sig) if sig else 0.0
    return [x - m for x in sig]


# ---------------------------------------------------------------- filters

def lowpass1(sig, cutoff):
    a = 1.0 - math.exp(-TAU * cutoff / RATE)
    out = [0.0] * len(sig)
    y = 0.0
    for i, x in enumerate(sig):
        y += a * (x - y)
        out[i] = y
    return out


def highpass1(sig, cutoff):
    low = lowpass1(sig, cutoff)
    return [x - l for x, l in zip(sig, low)]


def _biquad_coeffs(kind, freq, q, gain_db=0.0):
    freq = min(max(freq, 10.0), RATE * 0.45)
    w = TAU * freq / RATE
    cw, sw = math.cos(w), math.sin(w)
    alpha = sw / (2.0 * q)
    if kind == "lowpass":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == "highpass":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == "bandpass":  # peak gain 1
        b0, b1, b2 = alpha, 0.0, -alpha
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == "peak":
        A = 10 ** (gain_db / 40)
        b0, b1, b2 = 1 + alpha * A, -2 * cw, 1 - alpha * A
        a0, a1, a2 = 1 + alpha / A, -2 * cw, 1 - alpha / A
    else:
        raise ValueError("unknown filter kind " + kind)
    return b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0


def biquad(sig, kind, freq, q=0.707, gain_db=0.0, block=32):
    """RBJ biquad. freq may be a function of t in 0..1 (a sweep); coefficients then follow it per block."""
    n = len(sig)
    out = [0.0] * n
    x1 = x2 = y1 = y2 = 0.0
    coeffs = None if callable(freq) else _biquad_coeffs(kind, freq, q, gain_db)
    for start in range(0, n, block):
        if coeffs is None or callable(freq):
            f = freq(start / max(1, n - 1)) if callable(freq) else freq
            b0, b1, b2, a1, a2 = _biquad_coeffs(kind, f, q, gain_db)
        else:
            b0, b1, b2, a1, a2 = coeffs
        for i in range(start, min(n, start + block)):
            x = sig[i]
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            out[i] = y
    return out


# ---------------------------------------------------------------- levels

def peak(sig):
    return max((abs(x) for x in sig), default=0.0)


def rms(sig):
    return math.sqrt(sum(x * x for x in sig) / len(sig)) if sig else 0.0


def loudest_window_rms(sig, window=0.05):
    """RMS of the loudest 50 ms: how loud a sound seems when it hits, whatever its tail."""
    w = max(1, seconds(window))
    if len(sig) <= w:
        return rms(sig)
    sq = [x * x for x in sig]
    acc = sum(sq[:w])
    best = acc
    hop = max(1, w // 4)
    for start in range(w, len(sq)):
        acc += sq[start] - sq[start - w]
        if (start - w) % hop == 0 and acc > best:
            best = acc
    return math.sqrt(max(0.0, best) / w)


def db(v):
    return 20.0 * math.log10(v) if v > 0 else float("-inf")


PEAK_LIMIT = 10 ** (-1.0 / 20)     # -1 dBFS: headroom for the MP3 encoder's overshoot
LOUDNESS_TARGET = 10 ** (-14.0 / 20)  # loudest 50 ms of every effect sits at -14 dBFS RMS


def normalise(sig, trim_db=0.0):
    """One loudness for all effects: loudest-window RMS to the target, never past the peak limit."""
    p = peak(sig)
    if p == 0.0:
        raise ValueError("cannot normalise a silent signal")
    target = LOUDNESS_TARGET * 10 ** (trim_db / 20)
    g = min(target / loudest_window_rms(sig), PEAK_LIMIT * 10 ** (min(trim_db, 0.0) / 20) / p)
    return [x * g for x in sig]


# ---------------------------------------------------------------- WAV files

def write_wav(path, sig):
    """16-bit PCM mono. Values are clamped, so a stray sample can never wrap round."""
    frames = bytearray()
    pack = struct.Struct("<h").pack
    for x in sig:
        v = int(round(x * 32767.0))
        frames += pack(32767 if v > 32767 else (-32767 if v < -32767 else v))
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def read_wav(path):
    """Returns (rate, channels, samples as floats, interleaved)."""
    with wave.open(str(path), "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError(f"{path}: not 16-bit PCM")
        raw = w.readframes(w.getnframes())
        rate, ch = w.getframerate(), w.getnchannels()
    count = len(raw) // 2
    vals = struct.unpack("<%dh" % count, raw)
    return rate, ch, [v / 32768.0 for v in vals]
