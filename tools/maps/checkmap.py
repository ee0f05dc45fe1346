"""Checks level maps (.tmx, as Tiled saves them) the way the game will play them.

Usage: python3 tools/maps/checkmap.py [MAP.tmx ...]   (no arguments: the three shipped maps)

For each map: the layers, map properties, object types and properties the game reads; that Jim can reach
the crown from the horse and come back; that every ladder stands on a floor, lets Jim off at its top and
has a hole he does not jam in; that enemies appear in open space and patrol their own floor, and that no
patrol comes within the enemy's sight of the top of a ladder on its floor (an ambush as Jim climbs out).
Exits 1 if any map has a problem.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

import routecheck  # noqa: E402
import tmxmap  # noqa: E402

SHIPPED = ["assets/maps/level%d_map.tmx" % n for n in (1, 2, 3)]


def main(paths):
    failed = False
    for path in paths or [os.path.join(ROOT, p) for p in SHIPPED]:
        name = os.path.relpath(path, ROOT) if os.path.isabs(path) else path
        try:
            problems, notes, summary = routecheck.check(tmxmap.TmxMap(path))
        except tmxmap.MapError as e:
            problems, notes, summary = [str(e)], [], ""
        print("%s: %s" % (name, "sound level; " + summary if not problems else "%d problems" % len(problems)))
        for p in problems:
            print("  problem: %s" % p)
        for n in notes:
            print("  note: %s" % n)
        failed |= bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
