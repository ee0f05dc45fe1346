#!/usr/bin/env python3
"""Writes the seed inputs of every fuzz target into corpus/NAME/seed-*. Run from anywhere;
crash inputs (crash-*) found by fuzzing are added to the same folders by hand and kept."""
import base64, gzip, os, re, struct, zlib

HERE = os.path.dirname(os.path.abspath(__file__))
TILES = os.path.join(HERE, '..', 'engine', 'fixtures', 'tiles')
SPLIT = '<!--file-->'


def write(target, name, data):
    folder = os.path.join(HERE, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode()
    with open(os.path.join(folder, 'seed-' + name), 'wb') as f:
        f.write(data)


def read(name):
    with open(os.path.join(TILES, name), encoding='utf-8') as f:
        return f.read()


# --- map: every cell encoding, plain and in chunks, with an external tile set and a template
cells = [1, 2, 0, 2147483651, 0, 4]
raw = b''.join(struct.pack('<I', c) for c in cells)
payloads = {
    'csv': ('csv', '', ','.join(map(str, cells))),
    'base64': ('base64', '', base64.b64encode(raw).decode()),
    'zlib': ('base64', 'zlib', base64.b64encode(zlib.compress(raw)).decode()),
    'gzip': ('base64', 'gzip', base64.b64encode(gzip.compress(raw, mtime=0)).decode()),
}
try:
    import zstandard
    payloads['zstd'] = ('base64', 'zstd', base64.b64encode(zstandard.ZstdCompressor().compress(raw)).decode())
except ImportError:  # the zstd layer of the fixture stands in
    pass

head = ('<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" '
        'renderorder="right-down" width="3" height="2" tilewidth="16" tileheight="16" infinite="{inf}">\n'
        ' <tileset firstgid="1" source="sets/set.tsx"/>\n')
tileset = ('<?xml version="1.0" encoding="UTF-8"?>\n<tileset version="1.10" name="set" tilewidth="16" tileheight="16" '
           'spacing="1" margin="2" tilecount="8" columns="4">\n <properties><property name="kind" value="external"/>'
           '</properties>\n <image source="plain.png" width="70" height="36"/>\n</tileset>\n')
template = ('<?xml version="1.0" encoding="UTF-8"?>\n<template>\n <tileset firstgid="1" source="set.tsx"/>\n'
            ' <object name="crate" class="prop" gid="3" width="16" height="16">\n'
            '  <properties><property name="weight" type="int" value="5"/></properties>\n </object>\n</template>\n')
objects = (' <objectgroup id="9" name="things">\n'
           '  <object id="1" template="sets/tpl.tx" x="16" y="16"/>\n'
           '  <object id="2" name="zone" class="area" x="1" y="2" width="30" height="10"/>\n'
           '  <object id="3" x="4" y="5"><ellipse/></object>\n'
           '  <object id="4" x="4" y="5"><point/></object>\n'
           '  <object id="5" x="4" y="5"><polyline points="0,0 5,5 -3,2"/></object>\n'
           '  <object id="6" x="4" y="5" rotation="90" visible="0"><text>hi</text></object>\n'
           ' </objectgroup>\n')
for name, (enc, comp, text) in payloads.items():
    compression = f' compression="{comp}"' if comp else ''
    plain = (head.format(inf=0) + f' <layer id="1" name="ground" width="3" height="2">\n'
             f'  <data encoding="{enc}"{compression}>{text}</data>\n </layer>\n' + objects + '</map>\n')
    write('map', name + '.tmx', plain + SPLIT + tileset + SPLIT + template)
    chunked = (head.format(inf=1) + f' <layer id="1" name="ground" width="3" height="2">\n'
               f'  <data encoding="{enc}"{compression}>\n'
               f'   <chunk x="-3" y="0" width="3" height="2">{text}</chunk>\n'
               f'   <chunk x="16" y="-16" width="3" height="2">{text}</chunk>\n'
               '  </data>\n </layer>\n</map>\n')
    write('map', name + '-chunks.tmx', chunked + SPLIT + tileset)
# The zstd layer of the fixture, also in a chunk (Python has no zstd of its own here).
zstd = re.search(r'compression="zstd">\s*(\S+)\s*<', read('encodings.tmx')).group(1)
write('map', 'zstd-chunks.tmx', head.format(inf=1) + ' <layer id="1" name="ground" width="6" height="4">\n'
      f'  <data encoding="base64" compression="zstd"><chunk x="0" y="0" width="6" height="4">{zstd}</chunk></data>\n'
      ' </layer>\n</map>\n' + SPLIT + tileset)
xml_tiles = ''.join(f'<tile gid="{c}"/>' if c else '<tile/>' for c in cells)
write('map', 'xml.tmx', head.format(inf=0) + ' <layer id="1" name="ground" width="3" height="2">\n'
      f'  <data>{xml_tiles}</data>\n </layer>\n</map>\n' + SPLIT + tileset)
write('map', 'encodings.tmx', read('encodings.tmx'))
full = read('full.tmx').replace('sets/outer.tsx', 'sets/set.tsx').replace('sets/crate.tx', 'sets/tpl.tx')
write('map', 'full.tmx', full + SPLIT + read('sets/outer.tsx') + SPLIT +
      read('sets/crate.tx').replace('outer.tsx', 'set.tsx'))
write('map', 'broken.tmx', read('broken.tmx'))

# --- script: every event kind, comments, bad lines and frames out of order
write('script', 'all.txt',
      '# every kind of line\n'
      '1 key down A\n2 key up A\n3 key down SPACE   # comment\n4 mouse move 400 300\n5 mouse down left\n'
      '6 mouse up right\n7 mouse down middle\n8 mouse wheel -3\n9 pad connect 0\n10 pad button down 0 A\n'
      '11 pad button up 0 DPAD_LEFT\n12 pad axis 0 leftx -0.5000\n13 pad axis 0 righttrigger 1\n'
      '14 pad disconnect 0\n')
write('script', 'bad.txt', 'x key down A\n0 key down A\n5 key sideways A\n6 pad axis 0 leftx nan\n'
      '7 pad axis 9 leftx 0\n8 mouse move 1\n9 jump\n3 key down B\n1 key up B\n')
write('script', 'crlf.txt', '20 key down D\r\n10 key down D\r\n\r\n\t15\tpad\tconnect\t1\r\n')

# --- manifest: the real one, and the shapes the reader takes and refuses
with open(os.path.join(HERE, '..', '..', 'assets', 'manifest', 'default.json'), 'rb') as f:
    write('manifest', 'default.json', f.read())
write('manifest', 'extras.json', '{"name": "x", "extra": {"a": [1, {"b": "]"}]}, "assets": [\n'
      ' {"path": "assets/images/a.png", "type": "image", "preload": true, "size": 3},\n'
      ' {"path": "assets/s\\"q\\\\.wav", "type": "sound", "preload": false},\n {"type": "text"}]}\n')
write('manifest', 'bad.json', '{"assets": [{"path": "x", "preload": maybe}]}')
write('manifest', 'cut.json', '{"assets": [{"path": "assets/images/a.png", "ty')

# --- image: real PNGs of the game, every PNG colour type, and other formats under a .png name
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF)


def png(w, h, colour_type, depth, rows, extra=b''):
    ihdr = struct.pack('>IIBBBBB', w, h, depth, colour_type, 0, 0, 0)
    data = b''.join(b'\0' + r for r in rows)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) + extra + chunk(b'IDAT', zlib.compress(data)) + chunk(b'IEND', b'')


write('image', 'rgba.png', png(2, 2, 6, 8, [b'\xff\0\0\xff\0\xff\0\x80', b'\0\0\xff\0\xff\xff\xff\xff']))
write('image', 'rgb.png', png(2, 1, 2, 8, [b'\x10\x20\x30\x40\x50\x60']))
write('image', 'grey.png', png(3, 1, 0, 8, [b'\x00\x80\xff']))
write('image', 'grey-alpha.png', png(1, 1, 4, 8, [b'\x80\x40']))
write('image', 'palette.png', png(2, 2, 3, 2, [b'\x40', b'\x90'], chunk(b'PLTE', b'\0\0\0\xff\0\0\0\xff\0') +
                                  chunk(b'tRNS', b'\0')))
write('image', 'wide16.png', png(1, 1, 6, 16, [b'\x12\x34\x56\x78\x9a\xbc\xde\xf0']))
write('image', 'huge-header.png', png(20000, 20000, 6, 8, [b'\0\0\0\0']))
write('image', 'zero.png', png(0, 0, 6, 8, []))
write('image', 'gif.png', b'GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff,\x00\x00\x00\x00\x01\x00\x01'
      b'\x00\x00\x02\x02D\x01\x00;')
write('image', 'bmp.png', b'BM' + struct.pack('<IHHI', 58, 0, 0, 54) + struct.pack('<IiiHHIIiiII', 40, 1, 1, 1, 24, 0,
                                                                                       4, 0, 0, 0, 0) + b'\0\0\xff\0')
for name in ('arrow.png', 'jim.png'):
    path = os.path.join(HERE, '..', '..', 'assets', 'images', name)
    if os.path.exists(path) and os.path.getsize(path) < 8192:
        with open(path, 'rb') as f:
            write('image', 'asset-' + name, f.read())
