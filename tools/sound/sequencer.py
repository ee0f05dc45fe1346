"""Chiptune sequencer: renders a note list (pulse, triangle and noise voices) to a signal.

Note-list format, one statement per line, '#' after a space starts a comment:

    tempo 128                 beats per minute
    steps 4                   steps per beat (4: a step is a sixteenth note)
    loop yes                  'yes' wraps the ringing tail round to the start so the end joins the start
    voice NAME KIND key=value ...
        KIND is pulse, triangle or noise. Keys: volume, duty (pulse), attack, decay, sustain,
        release (seconds or level), gate (fraction of the note held), vibrato=rate_hz:depth:delay_s,
        quantise (triangle levels).
    pattern NAME
      VOICE: token token ...  (several lines for one voice join up)
    end
    song NAME NAME ...        the patterns in playing order

Tokens: C4:4 (note C4 for four steps; sharps C#4, flats Db4), r:2 (rest), {A3,C4,E4}:16/1
(arpeggio: cycle through the notes, one every 1 step, for 16 steps), ( ... )*N (repeat).
Noise voices take drum names instead of notes: k (kick), s (snare), h (closed hat), o (open hat).
Every voice of a pattern must fill the same number of steps; a voice left out rests.
"""

import math
import re

from dsp import RATE, TAU, Noise, biquad, exp_decay, highpass1, lowpass1, mix, mul, sine, seconds

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
DRUMS = ("k", "s", "h", "o")


class SequenceError(Exception):
    pass


def note_freq(name):
    m = re.fullmatch(r"([A-G])([#b]?)(-?\d)", name)
    if not m:
        raise SequenceError(f"bad note '{name}' (a letter A-G, an optional # or b, an octave)")
    semis = NOTE_INDEX[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)] + 12 * (int(m.group(3)) + 1)
    return 440.0 * 2 ** ((semis - 69) / 12)


def _expand(tokens, where):
    """Flattens ( ... )*N groups and arpeggios into (symbol, steps) pairs."""
    out = []
    stack = [[]]
    for tok in tokens:
        if tok == "(":
            stack.append([])
        elif re.fullmatch(r"\)\*\d+", tok):
            if len(stack) == 1:
                raise SequenceError(f"{where}: ')' without '('")
            body = stack.pop()
            stack[-1].extend(body * int(tok[2:]))
        else:
            m = re.fullmatch(r"\{([^}]*)\}:(\d+)(?:/(\d+))?", tok)
            if m:
                notes = m.group(1).split(",")
                total, each = int(m.group(2)), int(m.group(3) or 1)
                k = 0
                while k < total:
                    stack[-1].append((notes[(k // each) % len(notes)], min(each, total - k)))
                    k += each
                continue
            m = re.fullmatch(r"([^:]+)(?::(\d+))?", tok)
            if not m:
                raise SequenceError(f"{where}: bad token '{tok}'")
            stack[-1].append((m.group(1), int(m.group(2) or 1)))
    if len(stack) != 1:
        raise SequenceError(f"{where}: '(' without ')*N'")
    return stack[0]


def _tokenise(text):
    return text.replace("(", " ( ").replace(")", " )").replace(") *", ")*").split()


def parse(text, source="note list"):
    song = {"tempo": 120.0, "steps": 4, "loop": False, "voices": {}, "patterns": {}, "order": []}
    pattern = None
    for lineno, raw in enumerate(text.splitlines(), 1):
        line = re.split(r"(?:^|\s)#", raw, maxsplit=1)[0].strip()  # '#' inside G#4 is a sharp
        if not line:
            continue
        where = f"{source}:{lineno}"
        words = line.split()
        if pattern is not None:
            if words[0] == "end":
                pattern = None
                continue
            voice, _, rest = line.partition(":")
            voice = voice.strip()
            if voice not in song["voices"]:
                raise SequenceError(f"{where}: unknown voice '{voice}'")
            pattern.setdefault(voice, []).extend(_expand(_tokenise(rest), where))
            continue
        head = words[0]
        if head == "tempo":
            song["tempo"] = float(words[1])
        elif head == "steps":
            song["steps"] = int(words[1])
        elif head == "loop":
            song["loop"] = words[1] == "yes"
        elif head == "voice":
            if len(words) < 3 or words[2] not in ("pulse", "triangle", "noise"):
                raise SequenceError(f"{where}: voice needs a name and a kind (pulse, triangle, noise)")
            opts = {}
            for kv in words[3:]:
                k, _, v = kv.partition("=")
                opts[k] = v
            song["voices"][words[1]] = {"kind": words[2], **opts}
        elif head == "pattern":
            pattern = {}
            song["patterns"][words[1]] = pattern
        elif head == "song":
            song["order"].extend(words[1:])
        else:
            raise SequenceError(f"{where}: unknown statement '{head}'")
    if pattern is not None:
        raise SequenceError(f"{source}: pattern without 'end'")
    for name in song["order"]:
        if name not in song["patterns"]:
            raise SequenceError(f"{source}: song names unknown pattern '{name}'")
    for name, pat in song["patterns"].items():
        for vname, events in pat.items():
            drums = song["voices"][vname]["kind"] == "noise"
            for sym, _ in events:
                if sym == "r":
                    continue
                if drums and sym not in DRUMS:
                    raise SequenceError(f"{source}: pattern '{name}', voice {vname}: '{sym}' is not a drum "
                                        f"({', '.join(DRUMS)})")
                if not drums:
                    note_freq(sym)
        lengths = {v: sum(s for _, s in ev) for v, ev in pat.items()}
        if len(set(lengths.values())) > 1:
            raise SequenceError(f"{source}: pattern '{name}' voices differ in length: {lengths}")
    if not song["order"]:
        raise SequenceError(f"{source}: no song line")
    return song


# ---------------------------------------------------------------- instruments

def _opt(voice, key, default):
    return float(voice.get(key, default))


def _note_env(n_gate, n_total, attack, decay, sustain, release):
    env = [0.0] * n_total
    a, d, r = max(1, seconds(attack)), max(1, seconds(decay)), max(1, seconds(release))
    level = 0.0
    for i in range(n_total):
        if i < n_gate:
            if i < a:
                level = i / a
            elif i < a + d:
                level = 1.0 - (1.0 - sustain) * (i - a) / d
            else:
                level = sustain
            env[i] = level
        else:
            k = i - n_gate
            env[i] = level * max(0.0, 1.0 - k / r)
    return env


def _tone(voice, freq, n_gate):
    kind = voice["kind"]
    attack = _opt(voice, "attack", 0.003)
    decay = _opt(voice, "decay", 0.08)
    sustain = _opt(voice, "sustain", 0.7)
    release = _opt(voice, "release", 0.03)
    n = n_gate + seconds(release)
    env = _note_env(n_gate, n, attack, decay, sustain, release)
    vib_rate, vib_depth, vib_delay = 0.0, 0.0, 0.0
    if "vibrato" in voice:
        vib_rate, vib_depth, vib_delay = (float(x) for x in voice["vibrato"].split(":"))
    duty = _opt(voice, "duty", 0.5)
    levels = int(_opt(voice, "quantise", 0))
    dc = 2.0 * duty - 1.0
    out = [0.0] * n
    ph = 0.0
    dvd = seconds(vib_delay)
    for i in range(n):
        f = freq
        if vib_depth and i > dvd:
            f *= 1.0 + vib_depth * math.sin(TAU * vib_rate * (i - dvd) / RATE)
        dt = f / RATE
        if kind == "pulse":
            v = 1.0 if ph < duty else -1.0
            # PolyBLEP edges keep the high notes free of aliasing hiss.
            t = ph
            if t < dt:
                t /= dt
                v += t + t - t * t - 1.0
            elif t > 1.0 - dt:
                t = (t - 1.0) / dt
                v += t * t + t + t + 1.0
            t = (ph - duty) % 1.0
            if t < dt:
                t /= dt
                v -= t + t - t * t - 1.0
            elif t > 1.0 - dt:
                t = (t - 1.0) / dt
                v -= t * t + t + t + 1.0
            v -= dc  # a narrow pulse is mostly low: without this every note would thump
        else:
            v = 4.0 * ph - 1.0 if ph < 0.5 else 3.0 - 4.0 * ph
            if levels:
                v = round((v + 1.0) * 0.5 * (levels - 1)) / (levels - 1) * 2.0 - 1.0
        out[i] = v * env[i]
        ph += dt
        if ph >= 1.0:
            ph -= 1.0
    return out


def _held_noise(seed, duration, hold):
    # Holding each random value for a few samples gives the grainy, pitched noise of old chips.
    rng = Noise(seed)
    n = seconds(duration)
    out = [0.0] * n
    v = 0.0
    for i in range(n):
        if i % hold == 0:
            v = rng.next()
        out[i] = v
    return out


def drum_kit():
    kick_d = 0.16
    kick = mul(sine(lambda t: 45 + 130 * (1 - t) ** 3, kick_d), exp_decay(seconds(kick_d), 0.14, 0.001))
    kick = mix(kick, (mul(lowpass1(_held_noise(1, 0.01, 2), 2000), exp_decay(seconds(0.01), 0.008, 0.0005)),
                      0.4, 0))
    snare_d = 0.18
    snare = mix((mul(biquad(_held_noise(2, snare_d, 2), "bandpass", 2200, q=0.8), exp_decay(seconds(snare_d), 0.15, 0.001)),
                 1.4, 0),
                (mul(sine(lambda t: 190 - 50 * t, 0.08), exp_decay(seconds(0.08), 0.06, 0.001)), 0.5, 0))
    hat = mul(highpass1(_held_noise(3, 0.04, 1), 7000), exp_decay(seconds(0.04), 0.03, 0.0005))
    ohat = mul(highpass1(_held_noise(4, 0.20, 1), 6000), exp_decay(seconds(0.20), 0.18, 0.0005))
    return {"k": kick, "s": snare, "h": gain_list(hat, 1.6), "o": gain_list(ohat, 1.2)}


def gain_list(sig, g):
    return [x * g for x in sig]


# ---------------------------------------------------------------- rendering

def render(song):
    """Returns the mixed signal. A looping song is exactly its length; its tail is wrapped to the start."""
    step_s = 60.0 / song["tempo"] / song["steps"]
    spb = step_s * RATE
    total_steps = sum(sum(s for _, s in next(iter(song["patterns"][p].values()), []))
                      for p in song["order"])
    length = int(round(total_steps * spb))
    tail = seconds(1.5)
    buf = [0.0] * (length + tail)
    kit = drum_kit()
    cache = {}
    for vname, voice in song["voices"].items():
        vol = _opt(voice, "volume", 0.3)
        gate = _opt(voice, "gate", 0.92)
        step = 0
        for pname in song["order"]:
            pat = song["patterns"][pname]
            plen = sum(s for _, s in next(iter(pat.values())))
            for sym, steps in pat.get(vname, []):
                start = int(round(step * spb))
                if sym != "r":
                    if voice["kind"] == "noise":
                        sig = kit[sym]
                    else:
                        n_gate = max(1, int(round(steps * spb * gate)))
                        key = (sym, n_gate)
                        if key not in cache.setdefault(vname, {}):
                            cache[vname][key] = _tone(voice, note_freq(sym), n_gate)
                        sig = cache[vname][key]
                    for i, v in enumerate(sig):
                        buf[start + i] += v * vol
                step += steps
            # a voice missing from the pattern rests for the pattern's length
            if vname not in pat:
                step += plen
    if song["loop"]:
        for i in range(tail):
            buf[i % length] += buf[length + i]
        return buf[:length]
    last = max((i for i in range(len(buf) - 1, -1, -1) if abs(buf[i]) > 1e-5), default=length)
    return buf[:last + 1]


def render_file(path):
    with open(path, encoding="utf-8") as f:
        return render(parse(f.read(), str(path)))
