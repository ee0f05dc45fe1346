"""Numbers and pictures for sounds nobody here can listen to: levels, spectra, pitch, spectrograms.

    python3 tools/sound/analyse.py FILE.wav ...            level, band energies, centroid, edges
    python3 tools/sound/analyse.py --png DIR FILE.wav ...  also a spectrogram PNG per file
"""

import cmath
import math
import struct
import sys
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import dsp  # noqa: E402

BANDS = [(0, 150), (150, 500), (500, 1500), (1500, 4000), (4000, 10000), (10000, 22050)]


def fft(x):
    """Iterative radix-2 FFT of a list whose length is a power of two."""
    n = len(x)
    a = [complex(v) for v in x]
    j = 0
    for i in range(1, n):
        bit = n >> 1
        while j & bit:
            j ^= bit
            bit >>= 1
        j |= bit
        if i < j:
            a[i], a[j] = a[j], a[i]
    size = 2
    while size <= n:
        w = cmath.exp(-2j * math.pi / size)
        half = size // 2
        for start in range(0, n, size):
            wk = 1.0
            for k in range(half):
                u, v = a[start + k], a[start + k + half] * wk
                a[start + k], a[start + k + half] = u + v, u - v
                wk *= w
        size *= 2
    return a


def power_spectrum(sig, size=4096):
    """Averaged Hann-windowed power spectrum over the whole signal."""
    hann = [0.5 - 0.5 * math.cos(2 * math.pi * i / size) for i in range(size)]
    acc = [0.0] * (size // 2)
    frames = 0
    for start in range(0, max(1, len(sig) - size + 1), size // 2):
        chunk = sig[start:start + size]
        chunk = chunk + [0.0] * (size - len(chunk))
        spectrum = fft([c * h for c, h in zip(chunk, hann)])
        for k in range(size // 2):
            acc[k] += abs(spectrum[k]) ** 2
        frames += 1
    return [v / frames for v in acc], dsp.RATE / size


def band_shares(sig):
    ps, df = power_spectrum(sig)
    total = sum(ps) or 1.0
    shares = []
    for lo, hi in BANDS:
        shares.append(sum(p for k, p in enumerate(ps) if lo <= k * df < hi) / total)
    centroid = sum(k * df * p for k, p in enumerate(ps)) / total
    return shares, centroid


def pitch(sig, lo=60.0, hi=600.0):
    """Median pitch of the voiced 40 ms frames, by autocorrelation; None when nothing is voiced."""
    size = dsp.seconds(0.04)
    found = []
    for start in range(0, len(sig) - size, size // 2):
        frame = sig[start:start + size]
        energy = sum(v * v for v in frame)
        if energy / size < 1e-4:
            continue
        best, best_lag = 0.0, 0
        for lag in range(int(dsp.RATE / hi), int(dsp.RATE / lo)):
            c = sum(frame[i] * frame[i + lag] for i in range(0, size - lag, 2))
            if c > best:
                best, best_lag = c, lag
        if best_lag and best / (energy / 2) > 0.45:
            found.append(dsp.RATE / best_lag)
    if not found:
        return None
    found.sort()
    return found[len(found) // 2]


def edges(sig):
    """Largest sample in the first and the last millisecond: a click shows up here."""
    ms = dsp.seconds(0.001)
    return max(abs(v) for v in sig[:ms]), max(abs(v) for v in sig[-ms:])


def mono(path):
    rate, ch, data = dsp.read_wav(path)
    if rate != dsp.RATE:
        raise ValueError(f"{path}: {rate} Hz, expected {dsp.RATE}")
    if ch == 1:
        return data
    return [sum(data[i:i + ch]) / ch for i in range(0, len(data), ch)]


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, body):
        c = kind + body
        return struct.pack(">I", len(body)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    Path(path).write_bytes(png)


def spectrogram_png(sig, path, width=400, height=128, size=1024):
    """Time left to right, frequency up on a log scale from 50 Hz to 16 kHz, brightness = level."""
    hann = [0.5 - 0.5 * math.cos(2 * math.pi * i / size) for i in range(size)]
    cols = []
    hop = max(1, (len(sig) - size) // width) if len(sig) > size else 1
    for c in range(width):
        start = c * hop
        chunk = sig[start:start + size]
        chunk = chunk + [0.0] * (size - len(chunk))
        spectrum = fft([v * h for v, h in zip(chunk, hann)])
        cols.append([abs(spectrum[k]) for k in range(size // 2)])
    df = dsp.RATE / size
    rows = []
    for y in range(height):
        f = 50 * (16000 / 50) ** (1 - y / (height - 1))
        k = min(size // 2 - 1, int(f / df))
        row = []
        for col in cols:
            level = dsp.db(col[k] / (size / 4) + 1e-9)
            v = max(0.0, min(1.0, (level + 80) / 80))
            row += [int(255 * v ** 0.8), int(255 * v ** 1.6), int(255 * (0.3 + 0.7 * v) * v)]
        rows.append(row)
    write_png(path, width, height, rows)


def describe(path, png_dir=None):
    sig = mono(path)
    shares, centroid = band_shares(sig)
    first, last = edges(sig)
    p = pitch(sig) if len(sig) < dsp.seconds(4) else None
    bands = " ".join(f"{int(s * 100):3d}" for s in shares)
    print(f"{Path(path).name:18s} {len(sig) / dsp.RATE:6.3f}s peak {dsp.db(dsp.peak(sig)):6.1f} "
          f"rms {dsp.db(dsp.rms(sig)):6.1f} loud {dsp.db(dsp.loudest_window_rms(sig)):6.1f} dBFS | "
          f"bands% {bands} | centroid {centroid:5.0f} Hz | pitch {p and round(p) or '-':>4} | "
          f"edges {first:.3f} {last:.3f}")
    if png_dir:
        Path(png_dir).mkdir(parents=True, exist_ok=True)
        spectrogram_png(sig, Path(png_dir) / (Path(path).stem + ".png"))


def main(argv):
    png_dir = None
    if argv[:1] == ["--png"]:
        png_dir, argv = argv[1], argv[2:]
    print("bands: <150, 150-500, 500-1.5k, 1.5k-4k, 4k-10k, >10k Hz")
    for path in argv:
        describe(path, png_dir)


if __name__ == "__main__":
    main(sys.argv[1:])
