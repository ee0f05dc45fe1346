#!/usr/bin/env bash
# Regenerates the whole asset set: images, the tile set (then checks the maps, edited in Tiled),
# sounds and music, then the credits.
# Each generator says what it wrote. The results are committed; building never needs this.
set -euo pipefail
cd "$(dirname "$0")/.."
python3 tools/art/make_images.py "$@"
python3 tools/maps/make_maps.py
python3 tools/sound/make_sounds.py
python3 tools/make_credits.py
