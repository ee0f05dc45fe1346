"""The one project palette: every sprite, tile, backdrop and screen uses only these colours."""

# Ramps run dark to light. Keys are short names the pixel grids and drawing code refer to.
PALETTE = {
    "ink": 0x140F1E,
    "shadow": 0x2A2238,
    "stone0": 0x3D3850, "stone1": 0x5C5870, "stone2": 0x847F96, "stone3": 0xB0ABBD, "stone4": 0xDCD8E4,
    "skin0": 0x8A4A36, "skin1": 0xC27A58, "skin2": 0xEAB48C,
    "wood0": 0x3B2417, "wood1": 0x5E3A22, "wood2": 0x8A5A32, "wood3": 0xB8844C,
    "gold0": 0x7A4E12, "gold1": 0xC08A20, "gold2": 0xF0C848, "gold3": 0xFFF0A0,
    "red0": 0x4A1420, "red1": 0x8A2430, "red2": 0xCC4438, "red3": 0xF08060,
    "green0": 0x14301E, "green1": 0x285A2C, "green2": 0x4A8A3A, "green3": 0x8CC450,
    "blue0": 0x16203E, "blue1": 0x2A4070, "blue2": 0x4A74B0, "blue3": 0x8AB8E0,
    "violet0": 0x3A1E4A, "violet1": 0x6A3A80,
}

assert len(PALETTE) <= 32


def rgba(name, alpha=255):
    """The palette colour `name` as an (r, g, b, a) tuple."""
    v = PALETTE[name]
    return ((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF, alpha)
