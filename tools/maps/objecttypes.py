"""The game's map object types as the map tools read them: assets/maps/objecttypes.tsv, written with
Tiled's object types and templates from the game's own table by `quiverhold-sim --editor-files assets/maps`.
"""

import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TABLE = os.path.join(ROOT, "assets", "maps", "objecttypes.tsv")


def load(path=TABLE):
    """{name: {"layer", "colour" (r, g, b), "size" (w, h), "placement", "scenery"}} in the table's order."""
    types = {}
    with open(path, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f if line.strip() and not line.startswith("#")]
    header, rows = rows[0], rows[1:]
    for row in rows:
        r = dict(zip(header, row))
        c = int(r["colour"].lstrip("#"), 16)
        types[r["name"]] = {"layer": r["layer"], "colour": ((c >> 16) & 255, (c >> 8) & 255, c & 255),
                            "size": (int(r["width"]), int(r["height"])), "placement": r["placement"],
                            "scenery": r["scenery"] == "yes"}
    return types


TYPES = load()
OBJECT_TYPES = {n for n, t in TYPES.items() if t["layer"] == "objects"}
SCENERY = tuple(n for n, t in TYPES.items() if t["scenery"])
