"""Checks of the sound tools' own logic: note lists, loop rendering, fades and levels, the recipe table.

Run: python3 -m unittest discover -s tools/sound -p "test_*.py" (CTest runs it as SoundTools).
Needs no espeak-ng, sox or lame: voices and MP3 encoding are not exercised here.
"""

import math
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import analyse  # noqa: E402
import dsp  # noqa: E402
import effects  # noqa: E402
import make_sounds  # noqa: E402
import sequencer  # noqa: E402

HEAD = "tempo 120\nsteps 4\nvoice a pulse\nvoice d noise\n"


class NoteLists(unittest.TestCase):
    def test_bad_lists_are_refused_with_the_reason(self):
        cases = [
            ("pattern p\n  a: C4:4\n  d: k:2\nend\nsong p\n", "differ in length"),
            ("pattern p\n  z: C4:4\nend\nsong p\n", "unknown voice 'z'"),
            ("pattern p\n  a: H4:4\nend\nsong p\n", "bad note 'H4'"),
            ("pattern p\n  d: x:4\nend\nsong p\n", "'x' is not a drum"),
            ("pattern p\n  a: C4:4\nend\nsong q\n", "unknown pattern 'q'"),
            ("pattern p\n  a: ( C4:4\nend\nsong p\n", "without ')*N'"),
            ("pattern p\n  a: C4:4\n", "without 'end'"),
            ("pattern p\n  a: C4:4\nend\n", "no song"),
        ]
        for body, reason in cases:
            with self.subTest(reason=reason):
                with self.assertRaises(sequencer.SequenceError) as err:
                    sequencer.parse(HEAD + body)
                self.assertIn(reason, str(err.exception))

    def test_tokens_expand_to_notes_and_steps(self):
        cases = [
            ("C4:4 r:2 D#4", [("C4", 4), ("r", 2), ("D#4", 1)]),
            ("(C4:2 E4:2)*2", [("C4", 2), ("E4", 2), ("C4", 2), ("E4", 2)]),
            ("{A3,C4,E4}:4", [("A3", 1), ("C4", 1), ("E4", 1), ("A3", 1)]),
            ("{A3,C4}:5/2", [("A3", 2), ("C4", 2), ("A3", 1)]),
        ]
        for text, want in cases:
            with self.subTest(text=text):
                self.assertEqual(sequencer._expand(sequencer._tokenise(text), "test"), want)

    def test_sharp_is_not_a_comment_but_a_spaced_hash_is(self):
        song = sequencer.parse(HEAD + "pattern p\n  a: G#4:4 # a comment C4:4\nend\nsong p\n")
        self.assertEqual(song["patterns"]["p"]["a"], [("G#4", 4)])

    def test_note_frequencies(self):
        for name, hz in [("A4", 440.0), ("A3", 220.0), ("C4", 261.63), ("G#4", 415.30), ("Bb3", 233.08)]:
            with self.subTest(name=name):
                self.assertAlmostEqual(sequencer.note_freq(name), hz, places=1)



class LoopRendering(unittest.TestCase):
    def song(self, loop):
        # One long note ending on the last step: its release rings past the end of the song.
        return sequencer.parse("tempo 120\nsteps 4\nloop %s\nvoice a pulse release=0.2 gate=1\n"
                               "pattern p\n  a: r:4 A4:4\nend\nsong p\n" % loop)

    def test_loop_is_exactly_the_song_and_its_tail_wraps_to_the_start(self):
        looped = sequencer.render(self.song("yes"))
        once = sequencer.render(self.song("no"))
        length = round(8 * 0.125 * dsp.RATE)
        self.assertEqual(len(looped), length)
        # Nothing plays in the first beat except the release of the last note, carried round.
        head = dsp.seconds(0.15)
        self.assertGreater(dsp.peak(looped[:head]), 0.05)
        for i in range(head):
            self.assertAlmostEqual(looped[i], once[length + i], places=9)

    def test_one_shot_keeps_its_tail_and_starts_silent(self):
        sig = sequencer.render(self.song("no"))
        self.assertGreater(len(sig), round(8 * 0.125 * dsp.RATE) + dsp.seconds(0.1))
        self.assertEqual(dsp.peak(sig[:dsp.seconds(0.4)]), 0.0)

    def test_menu_tune_is_a_minute_of_whole_bars(self):
        song = sequencer.parse((Path(make_sounds.HERE) / "menu_tune.txt").read_text())
        steps = sum(sum(s for _, s in next(iter(song["patterns"][p].values()))) for p in song["order"])
        self.assertEqual(steps % 16, 0)
        self.assertAlmostEqual(steps * 60 / song["tempo"] / song["steps"], 60.0, delta=5.0)


class Levels(unittest.TestCase):
    def test_fade_starts_and_ends_on_zero(self):
        sig = dsp.fade([1.0] * 1000, 0.003, 0.003)
        self.assertEqual((sig[0], sig[-1]), (0.0, 0.0))
        self.assertLess(sig[10], 0.1)
        self.assertEqual(sig[500], 1.0)

    def test_normalise_meets_the_target_or_the_peak_limit(self):
        tone = dsp.sine(440, 0.5)
        spike = [0.0] * 20000
        spike[100] = 0.5
        for name, sig, trim in [("tone", tone, 0.0), ("tone trimmed", tone, -3.0), ("spike", spike, 0.0)]:
            with self.subTest(name=name):
                out = dsp.normalise(sig, trim)
                self.assertLessEqual(dsp.peak(out), dsp.PEAK_LIMIT * 10 ** (min(trim, 0) / 20) + 1e-9)
                loud = dsp.db(dsp.loudest_window_rms(out))
                self.assertLessEqual(loud, -14.0 + trim + 1e-6)
        self.assertAlmostEqual(dsp.db(dsp.loudest_window_rms(dsp.normalise(tone))), -14.0, places=3)
        with self.assertRaises(ValueError):
            dsp.normalise([0.0] * 100)

    def test_wav_round_trip_clamps_instead_of_wrapping(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = Path(tmp) / "t.wav"
            dsp.write_wav(path, [0.0, 0.5, 1.5, -1.5, -0.25])
            rate, ch, data = dsp.read_wav(path)
        self.assertEqual((rate, ch), (dsp.RATE, 1))
        self.assertAlmostEqual(data[1], 0.5, places=3)
        self.assertGreater(data[2], 0.99)
        self.assertLess(data[3], -0.99)

    def test_noise_repeats_for_a_seed_and_differs_between_seeds(self):
        self.assertEqual(dsp.Noise(5).white(0.01), dsp.Noise(5).white(0.01))
        self.assertNotEqual(dsp.Noise(5).white(0.01), dsp.Noise(6).white(0.01))


class Recipes(unittest.TestCase):
    def test_every_sound_of_the_asset_list_has_a_recipe(self):
        table = make_sounds.recipes()
        files = make_sounds.sound_files()
        self.assertEqual(len(files), 24)
        self.assertEqual(sorted(Path(p).stem for p in files), sorted(table))

    def test_effects_are_clean_and_sized_for_their_use(self):
        limits = {"chainSaw": 0.2, "chainSaw2": 0.2, "click": 0.2, "woosh": 0.8,
                  "charge1": 0.5, "charge2": 0.5, "charge3": 0.6, "flesh_hit": 0.5}
        for stem, (fn, trim, _) in effects.EFFECTS.items():
            with self.subTest(stem=stem):
                sig = dsp.normalise(fn(), trim)
                self.assertEqual((sig[0], sig[-1]), (0.0, 0.0))
                self.assertLess(dsp.peak(sig), 1.0)
                self.assertGreater(dsp.db(dsp.rms(sig)), -40.0)
                self.assertLessEqual(len(sig) / dsp.RATE, limits.get(stem, 3.5))

    def test_charge_cues_rise_in_pitch(self):
        def main_freq(sig):
            ps, df = analyse.power_spectrum(sig, 4096)
            return max(range(len(ps)), key=ps.__getitem__) * df
        freqs = [main_freq(fn()) for fn in (effects.charge1, effects.charge2, effects.charge3)]
        self.assertLess(freqs[0], freqs[1])
        self.assertLess(freqs[1], freqs[2])


if __name__ == "__main__":
    unittest.main()
