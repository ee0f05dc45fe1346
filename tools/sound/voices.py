"""The spoken lines: Jim's greetings and the soldiers' shout and grunts.

espeak-ng speaks each line through one of our own voice variants (tools/sound/voices/), then sox
shapes it into a character: pitch, a little grit for the soldiers, presence for Jim, a small room.
The filters stay mild so every word is still clear. Output is a float signal for make_sounds.py.
"""

import os
import re
import shutil
import struct
import subprocess
import tempfile
from pathlib import Path

import dsp

HERE = Path(__file__).resolve().parent
VARIANTS = HERE / "voices"


def _system_data():
    """Where this machine's espeak-ng keeps its data ('Data at: ...' in its version line)."""
    out = subprocess.run(["espeak-ng", "--version"], capture_output=True, text=True).stdout
    m = re.search(r"Data at:\s*(\S+)", out)
    return Path(m.group(1)) if m else Path("/usr/lib/x86_64-linux-gnu/espeak-ng-data")

# Jim: young, bright and quick. A touch of presence and a small room, as if outdoors by a wall.
JIM = {"variant": "jim", "language": "en", "pitch": 38, "speed": 168,
       "sox": ["highpass", "110", "equalizer", "2800", "1.2q", "+3", "equalizer", "450", "1q", "-2",
               "chorus", "0.9", "0.9", "30", "0.2", "0.3", "1.5", "-t",
               "reverb", "12", "60", "25", "0", "0", "-9"]}
# Soldiers: a low, rough voice from behind a visor, so lower still, a little overdriven, boxy.
SOLDIER = {"variant": "soldier", "language": "en", "pitch": 30, "speed": 150,
           "sox": ["pitch", "-100", "highpass", "90", "overdrive", "6", "30",
                   "equalizer", "700", "1.5q", "+4", "lowpass", "5000",
                   "reverb", "18", "50", "20", "0", "0", "-10"]}


def lively(text):
    # A wide pitch range is most of what separates a cheerful voice from a reading voice.
    return f'<speak><prosody range="x-high">{text}</prosody></speak>'


# file name -> (words as plain text, SSML or [[phonemes]]; voice; extra espeak settings; what it is)
LINES = {
    "jim_saying1": (lively("Here we go!"), JIM, {}, "Jim's greeting: 'Here we go!'"),
    "jim_saying2": (lively("Right, let's fetch that crown!"), JIM, {},
                    "Jim's greeting: 'Right, let's fetch that crown!'"),
    "jim_saying3": (lively("What a fine day for archery!"), JIM, {},
                    "Jim's greeting: 'What a fine day for archery!'"),
    "jim_saying4": (lively("Ready, steady, off I go!"), JIM, {"speed": 175},
                    "Jim's greeting: 'Ready, steady, off I go!'"),
    "enemy_hey": ('<speak><prosody range="high">Hey!</prosody></speak>', SOLDIER, {"pitch": 45, "speed": 130},
                  "soldier's shout on seeing Jim: 'Hey!'"),
    "enemy_hu": ("[[h'V]]", SOLDIER, {"speed": 170}, "soldier's grunt when hit: 'huh'"),
    "enemy_oof": ("[['u:f]]", SOLDIER, {"speed": 160}, "soldier's grunt when hit: 'oof'"),
    "enemy_ugh": ("[['Vg]]", SOLDIER, {"speed": 150}, "soldier's grunt when hit: 'ugh'"),
}


def _markup(text):
    return ["-m"] if text.startswith("<speak>") else []


def _data_dir(tmp):
    """espeak-ng reads variants only from its data folder: mirror the system one and add ours."""
    root = Path(tmp) / "espeak-ng-data"
    (root / "voices" / "!v").mkdir(parents=True)
    system = _system_data()
    for entry in system.iterdir():
        if entry.name != "voices":
            os.symlink(entry, root / entry.name)
    for entry in (system / "voices").iterdir():
        if entry.name != "!v":
            os.symlink(entry, root / "voices" / entry.name)
    for variant in VARIANTS.iterdir():
        shutil.copy(variant, root / "voices" / "!v" / ("qh" + variant.name))
    return tmp


def phonemes(text, voice):
    """What espeak-ng will say, as phoneme mnemonics: the check that the words are the intended ones."""
    with tempfile.TemporaryDirectory() as tmp:
        out = subprocess.run(["espeak-ng", "--path=" + _data_dir(tmp), "-q", "-x", *_markup(text),
                              "-v", f"{voice['language']}+qh{voice['variant']}", text],
                             check=True, capture_output=True, text=True)
    return " ".join(out.stdout.split())


def speak(name):
    text, voice, extra, _ = LINES[name]
    settings = {**voice, **extra}
    with tempfile.TemporaryDirectory() as tmp:
        raw = Path(tmp) / "raw.wav"
        subprocess.run(["espeak-ng", "--path=" + _data_dir(tmp), "-v", f"{settings['language']}+qh{settings['variant']}",
                        "-p", str(settings["pitch"]), "-s", str(settings["speed"]), *_markup(text),
                        "-w", str(raw), text],
                       check=True, capture_output=True)
        # -R: sox's own randomness (dither, effects) is seeded the same way on every run.
        shaped = subprocess.run(["sox", "-R", "-D", str(raw), "-t", "raw", "-e", "floating-point", "-b", "32",
                                 "-r", str(dsp.RATE), "-c", "1", "-", *settings["sox"]],
                                check=True, capture_output=True).stdout
    sig = list(struct.unpack("<%df" % (len(shaped) // 4), shaped))
    return trim_silence(sig)


def trim_silence(sig, threshold=0.01, pad=0.02):
    """espeak pads its lines with silence; keep 20 ms either side so the line starts when it is played."""
    limit = threshold * dsp.peak(sig)
    loud = [i for i, v in enumerate(sig) if abs(v) > limit] if limit > 0 else []
    if not loud:
        raise ValueError("the speech synthesiser produced silence")
    start = max(0, loud[0] - dsp.seconds(pad))
    end = min(len(sig), loud[-1] + dsp.seconds(pad))
    return sig[start:end]
