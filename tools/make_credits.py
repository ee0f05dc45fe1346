"""Writes assets/sounds/credits.txt: for every asset file of the game, the tool and source that made it.

Each generator keeps a tools/<name>/credits.tsv (asset path, tool, source; tab-separated). This
script gathers them in the order of source/AssetPaths.h and marks any asset nobody credits yet as
"(pending)", so a rerun after every branch has landed shows exactly what is missing.

    python3 tools/make_credits.py                    from tools/*/credits.tsv of this checkout
    python3 tools/make_credits.py --also DIR ...     also read DIR/tools/*/credits.tsv (another checkout)
"""

import re
import sys
from pathlib import Path

REPO = Path(__file__).resolve().parents[1]
ASSET_LIST = REPO / "source" / "AssetPaths.h"
CREDITS = "assets/sounds/credits.txt"
OUT = REPO / CREDITS
SELF = ("tools/make_credits.py", "tools/*/credits.tsv")


def asset_paths():
    paths = re.findall(r'"(assets/[^"]+)"', ASSET_LIST.read_text(encoding="utf-8"))
    return list(dict.fromkeys(paths))


def read_tsvs(roots):
    """path -> (tool, source). This checkout wins over --also checkouts; a malformed line is reported."""
    credits = {}
    for root in roots:
        for tsv in sorted(Path(root).glob("tools/*/credits.tsv")):
            for n, line in enumerate(tsv.read_text(encoding="utf-8").splitlines(), 1):
                if not line.strip() or line.startswith("#"):
                    continue
                cols = line.split("\t")
                if len(cols) != 3:
                    print(f"make_credits: {tsv}:{n}: expected 3 tab-separated columns, skipped")
                    continue
                credits.setdefault(cols[0], (cols[1], cols[2]))
    return credits


def main(argv):
    roots = [REPO]
    while argv[:1] == ["--also"] and len(argv) > 1:
        roots.append(Path(argv[1]))
        argv = argv[2:]
    if argv:
        print(__doc__)
        return 2
    credits = read_tsvs(roots)
    credits[CREDITS] = SELF
    paths = asset_paths()
    width = max(len(p) for p in paths)
    lines = [
        "Quiverhold asset credits",
        "",
        "Every image, map, sound and tune of the game is the project's own work, made by the project's",
        "own tools from the sources named here (paths from the repository root). Nothing is copied",
        "from anywhere. Regenerate this file with: python3 tools/make_credits.py",
        "",
        f"{'asset':{width}s}  {'tool':28s}  source",
    ]
    pending = 0
    for p in paths:
        if p in credits:
            tool, source = credits[p]
            lines.append(f"{p:{width}s}  {tool:28s}  {source}")
        else:
            lines.append(f"{p:{width}s}  (pending)")
            pending += 1
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text("\n".join(lines) + "\n", encoding="utf-8")
    print(f"wrote {CREDITS}: {len(paths)} assets, {len(paths) - pending} credited, {pending} pending")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
