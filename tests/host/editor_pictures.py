#!/usr/bin/env python3
"""Checks lyrhost editor's pictures: every effect's at zoom 1 and 2 in a folder as
<effect>-<zoom>.png, against the templates' sizes in the bundle's UI description.
Each picture has its template's size times the zoom and more than one colour, no two
effects' pictures are alike, and the zoom 2 picture scaled down by two matches the
zoom 1 picture within a tolerance. Args: folder, UI description, effect names."""
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

# Allowed between the two zooms, where edges, text hinting and anti-aliasing fall
# differently on the two grids: a mean difference per channel (of 255), and a share of
# channel values that may differ by more than FAR.
ZOOM_TOLERANCE = 4.0
FAR, FAR_SHARE = 48, 0.03


def read_png(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(path + ': not a PNG')
    pos, idat, header = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        elif kind == b'IEND':
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError('%s: depth %d colour type %d interlace %d' % (path, depth, colour, interlace))
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line[i] for i in range(stride) if i % bpp < 3))
        prev = line
    return width, height, rows


def templates(uidesc):
    """Each template's size and its content without its name (alike templates may
    draw alike pictures)."""
    sizes, contents = {}, {}
    for t in ET.parse(uidesc).getroot().iter('template'):
        w, h = (int(v) for v in t.get('size', '0, 0').split(','))
        name = t.get('name')
        sizes[name] = (w, h)
        t.attrib.pop('name', None)
        t.tail = None
        contents[name] = ET.tostring(t)
    return sizes, contents


def halved(width, height, rows):
    out = []
    for y in range(height // 2):
        r0, r1 = rows[2 * y], rows[2 * y + 1]
        line = bytearray()
        for x in range(width // 2):
            for ch in range(3):
                i, j = 6 * x + ch, 6 * x + 3 + ch
                line.append((r0[i] + r0[j] + r1[i] + r1[j] + 2) // 4)
        out.append(bytes(line))
    return out


def differences(a, b):
    total = count = far = 0
    for ra, rb in zip(a, b):
        for x, y in zip(ra, rb):
            d = abs(x - y)
            total += d
            far += d > FAR
        count += len(ra)
    return (total / count, far / count) if count else (0.0, 0.0)


def main():
    folder, uidesc, effects = sys.argv[1], sys.argv[2], sys.argv[3:]
    sizes, contents = templates(uidesc)
    failures = []
    pictures = {}
    for effect in effects:
        if effect not in sizes:
            failures.append('%s: no template' % effect)
            continue
        for zoom in (1, 2):
            w, h, rows = read_png('%s/%s-%d.png' % (folder, effect, zoom))
            want = (sizes[effect][0] * zoom, sizes[effect][1] * zoom)
            if (w, h) != want:
                failures.append('%s at zoom %d: %dx%d, not %dx%d' % (effect, zoom, w, h, want[0], want[1]))
            if len({px for row in rows for px in zip(row[0::3], row[1::3], row[2::3])}) < 2:
                failures.append('%s at zoom %d: one flat colour' % (effect, zoom))
            pictures[effect, zoom] = (w, h, rows)
        if (effect, 1) in pictures and (effect, 2) in pictures:
            w1, h1, one = pictures[effect, 1]
            w2, h2, two = pictures[effect, 2]
            if (w2, h2) == (2 * w1, 2 * h1):
                mean, share = differences(halved(w2, h2, two), one)
                print('%s: zoom 2 scaled down differs from zoom 1 by %.2f of 255 per channel, %.2f%% by more than %d'
                      % (effect, mean, 100 * share, FAR))
                if mean > ZOOM_TOLERANCE or share > FAR_SHARE:
                    failures.append('%s: zoom 2 scaled down is not zoom 1' % effect)
    for i, a in enumerate(effects):
        for b in effects[i + 1:]:
            if (a, 1) not in pictures or pictures.get((a, 1)) != pictures.get((b, 1)):
                continue
            if contents.get(a) == contents.get(b):
                print('skip: %s and %s look alike, as their templates are alike' % (a, b))
            else:
                failures.append('%s and %s: the same picture' % (a, b))
    for f in failures:
        print('FAIL: ' + f)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
