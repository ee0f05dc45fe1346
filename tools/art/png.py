"""Minimal PNG writer (RGBA, 8 bits a channel) on zlib and struct, so the art tools need nothing installed."""

import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode(width, height, rgba_rows):
    """PNG bytes for `rgba_rows`: one bytes object of width*4 RGBA bytes for each row."""
    raw = bytearray()
    for row in rgba_rows:
        raw.append(0)  # filter type None: the image is small and flat, deflate does the work
        raw += row
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
            + _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b""))


def write(path, width, height, rgba_rows):
    with open(path, "wb") as f:
        f.write(encode(width, height, rgba_rows))
