"""The tools' one PNG writer (RGBA, 8 bits a channel) and size probe, on zlib and struct, so the
art and map tools need nothing installed."""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode(width, height, rgba_rows):
    """PNG bytes for `rgba_rows`: `height` bytes-like rows of width * 4 RGBA bytes each."""
    rows = list(rgba_rows)
    if len(rows) != height:
        raise ValueError("%d rows, expected %d" % (len(rows), height))
    raw = bytearray()
    for row in rows:
        if len(row) != width * 4:
            raise ValueError("row of %d bytes, expected %d" % (len(row), width * 4))
        raw.append(0)  # filter type None: the pictures are small and flat, deflate does the work
        raw += row
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + _chunk(b"IEND", b""))


def write(path, width, height, rgba_rows):
    try:
        data = encode(width, height, rgba_rows)
    except ValueError as e:
        raise ValueError("%s: %s" % (path, e)) from None
    with open(path, "wb") as f:
        f.write(data)


def image_size(path):
    """(width, height) of a PNG file, or None when it is missing or not a PNG."""
    try:
        with open(path, "rb") as f:
            head = f.read(24)
    except OSError:
        return None
    if len(head) < 24 or head[:8] != SIGNATURE or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])
