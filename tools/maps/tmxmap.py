"""Reads a level map (.tmx) the way the game does: the "collide" layer, the "objects" and "nodes" layers.

Accepts what the Tiled editor writes: CSV or base64 layer data (plain, zlib or gzip), object positions
with fractions, point objects without a size, and typed properties.
"""

import base64
import gzip
import os
import struct
import xml.etree.ElementTree as ET
import zlib

T = 16
LAYERS = ("back", "mid", "front", "collide")
FLIP_BITS = 0xE0000000


class MapError(Exception):
    """The map cannot be read; the message names the file and the problem."""


def _number(text, default=0.0):
    try:
        return float(text) if text is not None else default
    except ValueError:
        return default


def _properties(element):
    props = {}
    for p in element.findall("properties/property"):
        value = p.get("value")
        if value is None:
            value = p.text or ""
        props[p.get("name")] = value
    return props


def _layer_cells(layer, width, height, path):
    data = layer.find("data")
    if data is None:
        raise MapError("%s: layer %r has no data" % (path, layer.get("name")))
    encoding = data.get("encoding")
    if data.find("chunk") is not None:
        raise MapError("%s: layer %r is an infinite map's chunks; save the map with a fixed size" % (
            path, layer.get("name")))
    if encoding == "csv":
        text = (data.text or "").replace("\n", "").strip().rstrip(",")
        values = [int(v) for v in text.split(",") if v.strip()] if text else []
    elif encoding == "base64":
        raw = base64.b64decode((data.text or "").strip())
        compression = data.get("compression")
        if compression == "zlib":
            raw = zlib.decompress(raw)
        elif compression == "gzip":
            raw = gzip.decompress(raw)
        elif compression:
            raise MapError("%s: layer %r uses %s compression; use CSV, or base64 with zlib or gzip" % (
                path, layer.get("name"), compression))
        values = list(struct.unpack("<%dI" % (len(raw) // 4), raw))
    else:
        values = [int(t.get("gid", "0")) for t in data.findall("tile")]
    if len(values) != width * height:
        raise MapError("%s: layer %r has %d cells, the map needs %d" % (path, layer.get("name"), len(values),
                                                                         width * height))
    cells = {}
    for i, v in enumerate(values):
        gid = v & ~FLIP_BITS
        if gid:
            cells[(i % width, i // width)] = gid
    return cells


class TmxMap:
    """One level map. Objects are dicts with type, name, x, y, w, h (pixels) and props, in file order."""

    def __init__(self, path):
        self.path = path
        try:
            root = ET.parse(path).getroot()
        except (OSError, ET.ParseError) as e:
            raise MapError("%s: cannot read the map: %s" % (path, e))
        self.root = root
        self.width = int(root.get("width", "0"))
        self.height = int(root.get("height", "0"))
        self.tilewidth = int(root.get("tilewidth", "0"))
        self.tileheight = int(root.get("tileheight", "0"))
        self.backgroundcolor = root.get("backgroundcolor")
        self.properties = _properties(root)
        self.layer_order = [e.get("name") for e in root if e.tag in ("layer", "objectgroup", "group")]
        self.layers = {}
        for layer in root.iter("layer"):
            self.layers[layer.get("name")] = _layer_cells(layer, self.width, self.height, path)
        self.solid = set(self.layers.get("collide", {}).keys())
        self.objects = []
        self.nodes = []
        for group in root.iter("objectgroup"):
            for o in group.findall("object"):
                props = _properties(o)
                entry = {"type": o.get("type") or o.get("class") or "", "name": o.get("name") or "",
                         "x": _number(o.get("x")), "y": _number(o.get("y")),
                         "w": _number(o.get("width")), "h": _number(o.get("height")), "props": props,
                         "id": o.get("id"), "layer": group.get("name")}
                if group.get("name") == "objects":
                    self.objects.append(entry)
                elif group.get("name") == "nodes":
                    self.nodes.append({"x": entry["x"], "y": entry["y"], "name": entry["name"],
                                       "enemy": props.get("enemy_name"), "props": props})

    def ordered_objects(self):
        return self.objects

    def ladder_rects(self):
        return [(o["x"], o["y"], o["w"], o["h"]) for o in self.objects if o["type"] == "ladder"]

    def tileset_images(self):
        base = os.path.dirname(self.path)
        out = []
        for ts in self.root.findall("tileset"):
            image = ts.find("image")
            if image is not None:
                out.append(os.path.normpath(os.path.join(base, image.get("source"))))
        return out
