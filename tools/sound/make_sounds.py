"""Regenerates every sound under assets/sounds/, prints what it wrote and how loud each file is.

    python3 tools/sound/make_sounds.py            everything, then the mixer check and credits.txt
    python3 tools/sound/make_sounds.py bell woosh only these (no credits), for working on a sound

Effects and tunes are synthesised here (effects.py, sequencer.py with its note lists); voices come
from espeak-ng and sox (voices.py); MP3s are encoded from our WAVs with lame. Noise is seeded and
sox runs in repeatable mode, so a rerun writes the same files.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import dsp  # noqa: E402
import effects  # noqa: E402
import sequencer  # noqa: E402
import voices  # noqa: E402

REPO = HERE.parents[1]
OUT = REPO / "assets" / "sounds"
ASSET_LIST = REPO / "source" / "AssetPaths.h"
CREDITS_TSV = HERE / "credits.tsv"
NEEDED = {"espeak-ng": "espeak-ng", "sox": "sox", "lame": "lame"}  # command -> Debian package
SILENT_DB = -50.0
MUSIC_TRIM_DB = -3.0  # the tune sits under the effects it plays beside


def rel(p):
    return str(Path(p).resolve().relative_to(REPO))


def check_tools():
    missing = [pkg for cmd, pkg in NEEDED.items() if shutil.which(cmd) is None]
    if not missing:
        return
    if os.geteuid() == 0:
        print("make_sounds: installing " + " ".join(missing))
        env = {**os.environ, "DEBIAN_FRONTEND": "noninteractive"}
        subprocess.run(["apt-get", "update", "-qq"], check=True, env=env)
        subprocess.run(["apt-get", "install", "-y", "-qq", "--no-install-recommends", *missing], check=True, env=env)
        return
    print("make_sounds: missing tools; install them with:")
    print("  sudo apt-get install -y " + " ".join(missing))
    sys.exit(1)


def sound_files():
    """The sound paths the game's asset list names, in its order (credits.txt is written separately)."""
    text = ASSET_LIST.read_text(encoding="utf-8")
    return [p for p in re.findall(r'"(assets/sounds/[^"]+)"', text) if not p.endswith(".txt")]


def recipes():
    """stem -> (make signal, source file credited, what it is). A stem missing here is an error."""
    table = {}
    for stem, (fn, trim, what) in effects.EFFECTS.items():
        table[stem] = (lambda fn=fn, trim=trim: dsp.normalise(fn(), trim), HERE / "effects.py", what)
    table["menu"] = (lambda: dsp.normalise(dsp.remove_mean(sequencer.render_file(HERE / "menu_tune.txt")),
                                           MUSIC_TRIM_DB),
                     HERE / "menu_tune.txt", "menu tune, a one-minute loop (sequencer.py)")
    table["win"] = (lambda: dsp.normalise(dsp.fade(sequencer.render_file(HERE / "win_fanfare.txt"), 0.002, 0.05)),
                    HERE / "win_fanfare.txt", "victory fanfare (sequencer.py)")
    for stem, (_, voice, _, what) in voices.LINES.items():
        table[stem] = (lambda stem=stem: dsp.normalise(dsp.fade(voices.speak(stem), 0.004, 0.010)),
                       HERE / "voices.py", what + f" (espeak-ng, voices/{voice['variant']}, sox)")
    return table


def encode_mp3(sig, path):
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / "in.wav"
        dsp.write_wav(wav, sig)
        # CBR mono with the LAME header, which tells the decoder the encoder delay and padding so the
        # decoded sound has exactly our samples: the menu tune loops without a gap.
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", "128", "-q", "2", "--noreplaygain", str(wav), str(path)],
                       check=True)


def level_row(path, sig):
    clipped = sum(1 for x in sig if abs(x) >= 32767 / 32768)
    row = (rel(path), len(sig) / dsp.RATE, dsp.db(dsp.peak(sig)), dsp.db(dsp.rms(sig)),
           dsp.db(dsp.loudest_window_rms(sig)), clipped)
    return row


def print_table(rows):
    print(f"{'file':36s} {'length':>7s} {'peak':>7s} {'rms':>7s} {'loud50ms':>8s}  verdict")
    bad = 0
    for path, length, peak, rms, loud, clipped in rows:
        verdict = "ok"
        if clipped:
            verdict = f"CLIPS ({clipped} samples)"
        elif rms < SILENT_DB:
            verdict = "SILENT"
        bad += verdict != "ok"
        print(f"{path:36s} {length:6.2f}s {peak:6.1f}  {rms:6.1f}  {loud:7.1f}   {verdict}")
    print("levels in dBFS; loud50ms is the RMS of the loudest 50 ms, the figure every effect is matched on")
    return bad


def mixer_check(paths, expected_frames):
    """Compiles mixer_check.c and loads every file through SDL_mixer; returns the number of problems."""
    cc = shutil.which("cc") or shutil.which("gcc")
    if not cc or not shutil.which("pkg-config"):
        print("mixer check skipped: no C compiler or pkg-config")
        return 0
    with tempfile.TemporaryDirectory() as tmp:
        exe = Path(tmp) / "mixer_check"
        flags = subprocess.run(["pkg-config", "--cflags", "--libs", "SDL2_mixer", "sdl2"],
                               capture_output=True, text=True)
        if flags.returncode != 0:
            print("mixer check skipped: SDL2_mixer development files not found")
            return 0
        subprocess.run([cc, str(HERE / "mixer_check.c"), *flags.stdout.split(), "-lm", "-o", str(exe)], check=True)
        env = {**os.environ, "SDL_AUDIODRIVER": "dummy"}
        run = subprocess.run([str(exe), *[str(p) for p in paths]], capture_output=True, text=True, env=env)
        menu = next((p for p in paths if Path(p).name == "menu.mp3"), None)
        loop = None
        if menu:
            # Played as looping music from 4 s before its end, recorded in real time across the loop point.
            loop = subprocess.run([str(exe), "--loop", str(menu), "56", "6"], capture_output=True, text=True, env=env)
    problems = 0 if run.returncode == 0 else 1
    print("SDL_mixer check (" + run.stdout.splitlines()[0] + ")" if run.stdout else "SDL_mixer check: no output")
    print(f"{'file':36s} {'decoded':>8s} {'written':>8s} {'peak':>7s} {'rms':>7s} {'seam':>6s} {'step':>6s} music")
    for line in run.stdout.splitlines()[1:]:
        if not line.startswith("ok "):
            print("  " + line)
            problems += 1
            continue
        parts = line.split()
        path = parts[1]
        vals = dict(kv.split("=") for kv in parts[2:])
        frames = int(vals["frames"])
        want = expected_frames.get(path)
        note = ""
        if want is not None and frames != want:
            note = f"  length differs by {frames - want} samples"
            problems += 1
        print(f"{rel(path):36s} {frames:8d} {want if want is not None else '-':>8} "
              f"{dsp.db(float(vals['peak'])):6.1f}  {dsp.db(float(vals['rms'])):6.1f} "
              f"{float(vals['seam']):6.3f} {float(vals['step']):6.3f} {vals['music']}{note}")
    if run.stderr.strip():
        print(run.stderr.strip())
    print("seam: jump from the last sample to the first, step: largest jump inside the sound (0..2 full scale)")
    if loop is not None:
        line = next((x for x in loop.stdout.splitlines() if x.startswith(("loop ", "FAIL "))), loop.stderr.strip())
        vals = dict(kv.split("=") for kv in line.split()[2:] if "=" in kv)
        good = loop.returncode == 0 and float(vals.get("worst", "1")) < 0.01
        problems += not good
        print(f"menu loop as music: {'ok' if good else 'PROBLEM'} ({line}); worst = largest difference between"
              " what the mixer played and the file repeated end to start")
    return problems


def write_credits(table, files):
    lines = []
    for path in files:
        stem = Path(path).stem
        lines.append(f"{path}\ttools/sound/make_sounds.py\t{rel(table[stem][1])}")
    CREDITS_TSV.write_text("\n".join(lines) + "\n", encoding="utf-8")
    print(f"wrote {rel(CREDITS_TSV)}")
    subprocess.run([sys.executable, str(REPO / "tools" / "make_credits.py")], check=True)


def main(argv):
    check_tools()
    table = recipes()
    files = sound_files()
    unknown = [p for p in files if Path(p).stem not in table]
    if unknown:
        print("make_sounds: no recipe for " + ", ".join(unknown))
        return 1
    only = set(argv)
    todo = [p for p in files if not only or Path(p).stem in only]
    OUT.mkdir(parents=True, exist_ok=True)
    rows = []
    expected = {}
    for path in todo:
        stem, ext = Path(path).stem, Path(path).suffix
        sig = table[stem][0]()
        target = REPO / path
        if ext == ".wav":
            dsp.write_wav(target, sig)
        elif ext == ".mp3":
            encode_mp3(sig, target)
        else:
            print(f"make_sounds: cannot write {path}")
            return 1
        expected[str(target)] = len(sig)
        rows.append(level_row(target, sig))
        print(f"wrote {path}  ({len(sig) / dsp.RATE:.2f} s, {table[stem][2]})")
        if stem in voices.LINES:
            # The synthesiser's own reading of the line, so a mistyped or misread word shows here.
            text, voice, _, _ = voices.LINES[stem]
            print(f"      espeak-ng phonemes: {voices.phonemes(text, voice)}")
    print()
    bad = print_table(rows)
    print()
    bad += mixer_check([REPO / p for p in todo], expected)
    if not only:
        print()
        write_credits(table, files)
    if bad:
        print(f"make_sounds: {bad} problem(s), see above")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
