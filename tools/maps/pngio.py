"""Minimal PNG writing and size probing for the map tools (standard library only)."""

import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_rgba(path, width, height, rows):
    """Writes an 8-bit RGBA PNG. `rows` is a sequence of `height` bytes-like rows of width * 4 bytes."""
    raw = bytearray()
    for row in rows:
        if len(row) != width * 4:
            raise ValueError("%s: row of %d bytes, expected %d" % (path, len(row), width * 4))
        raw.append(0)  # filter type None: the tiles are small, compression is not the point
        raw += row
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", ihdr) + _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def image_size(path):
    """(width, height) of a PNG file, or None when it is missing or not a PNG."""
    try:
        with open(path, "rb") as f:
            head = f.read(24)
    except OSError:
        return None
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])
