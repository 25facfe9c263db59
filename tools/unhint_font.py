#!/usr/bin/env python3
"""Writes a TrueType font without its hinting: no font program, control-value program or
control values, and no instructions in any glyph; outlines, metrics, names and every
other table as they were.

    python3 tools/unhint_font.py IN.ttf OUT.ttf

Under Wine every text draw rasterises its glyphs anew and runs the font's hinting
programs each time; without them the same text costs about half as much.
"""

import struct
import sys

HINTING_TABLES = (b"fpgm", b"prep", b"cvt ")

# maxp version 1.0, field by field.
MAXP_1_0 = ">IH13H"
MAXP_1_0_FIELDS = (
    "version", "numGlyphs", "maxPoints", "maxContours", "maxCompositePoints",
    "maxCompositeContours", "maxZones", "maxTwilightPoints", "maxStorage", "maxFunctionDefs",
    "maxInstructionDefs", "maxStackElements", "maxSizeOfInstructions", "maxComponentElements",
    "maxComponentDepth")
# What the interpreter needs when nothing runs: the glyph zone alone, no twilight points,
# storage, functions, stack or instructions. Outline and component limits stay as they were.
MAXP_WITHOUT_INSTRUCTIONS = {
    "maxZones": 1, "maxTwilightPoints": 0, "maxStorage": 0, "maxFunctionDefs": 0,
    "maxInstructionDefs": 0, "maxStackElements": 0, "maxSizeOfInstructions": 0}

# Composite glyph flags.
ARG_1_AND_2_ARE_WORDS = 0x0001
WE_HAVE_A_SCALE = 0x0008
MORE_COMPONENTS = 0x0020
WE_HAVE_AN_X_AND_Y_SCALE = 0x0040
WE_HAVE_A_TWO_BY_TWO = 0x0080
WE_HAVE_INSTRUCTIONS = 0x0100


def read_tables(font):
    count = struct.unpack(">H", font[4:6])[0]
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", font[12 + 16 * i:28 + 16 * i])
        tables[tag] = font[offset:offset + length]
    return tables


def glyph_without_instructions(glyph):
    if not glyph:
        return b""
    contours = struct.unpack(">h", glyph[0:2])[0]
    if contours >= 0:
        at = 10 + 2 * contours
        length = struct.unpack(">H", glyph[at:at + 2])[0]
        return glyph[:at] + b"\0\0" + glyph[at + 2 + length:]
    out = bytearray(glyph)
    at = 10
    while True:
        flags = struct.unpack(">H", out[at:at + 2])[0]
        size = 4 + (4 if flags & ARG_1_AND_2_ARE_WORDS else 2)
        if flags & WE_HAVE_A_SCALE:
            size += 2
        elif flags & WE_HAVE_AN_X_AND_Y_SCALE:
            size += 4
        elif flags & WE_HAVE_A_TWO_BY_TWO:
            size += 8
        if not flags & MORE_COMPONENTS:
            struct.pack_into(">H", out, at, flags & ~WE_HAVE_INSTRUCTIONS)
            return bytes(out[:at + size])
        at += size


def checksum(data):
    data = data + b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def unhint(font):
    tables = read_tables(font)
    head = bytearray(tables[b"head"])
    maxp = bytearray(tables[b"maxp"])
    glyphs = struct.unpack(">H", maxp[4:6])[0]
    long_offsets = struct.unpack(">h", head[50:52])[0] == 1
    entry = ">%d%s" % (glyphs + 1, "I" if long_offsets else "H")
    offsets = struct.unpack(entry, tables[b"loca"][:struct.calcsize(entry)])
    if not long_offsets:
        offsets = [o * 2 for o in offsets]
    glyf = tables[b"glyf"]
    out = bytearray()
    new_offsets = []
    for g in range(glyphs):
        new_offsets.append(len(out))
        out += glyph_without_instructions(glyf[offsets[g]:offsets[g + 1]])
        out += b"\0" * (-len(out) % 4)
    new_offsets.append(len(out))
    tables[b"glyf"] = bytes(out)
    tables[b"loca"] = struct.pack(">%dI" % (glyphs + 1), *new_offsets)
    struct.pack_into(">h", head, 50, 1)  # long offsets
    for tag in HINTING_TABLES:
        tables.pop(tag, None)
    if len(maxp) >= struct.calcsize(MAXP_1_0) and struct.unpack(">I", maxp[0:4])[0] == 0x00010000:
        fields = dict(zip(MAXP_1_0_FIELDS, struct.unpack_from(MAXP_1_0, maxp)))
        fields.update(MAXP_WITHOUT_INSTRUCTIONS)
        struct.pack_into(MAXP_1_0, maxp, 0, *(fields[name] for name in MAXP_1_0_FIELDS))
    tables[b"maxp"] = bytes(maxp)
    struct.pack_into(">I", head, 8, 0)
    tables[b"head"] = bytes(head)

    tags = sorted(tables)
    count = len(tags)
    power = 1 << (count.bit_length() - 1)
    header = struct.pack(">IHHHH", 0x00010000, count, power * 16, power.bit_length() - 1, count * 16 - power * 16)
    directory = b""
    body = b""
    at = 12 + 16 * count
    head_at = 0
    for tag in tags:
        data = tables[tag]
        if tag == b"head":
            head_at = at + len(body)
        directory += struct.pack(">4sIII", tag, checksum(data), at + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    result = bytearray(header + directory + body)
    struct.pack_into(">I", result, head_at + 8, (0xB1B0AFBA - checksum(bytes(result))) & 0xFFFFFFFF)
    return bytes(result)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as f:
        font = f.read()
    with open(sys.argv[2], "wb") as f:
        f.write(unhint(font))


if __name__ == "__main__":
    main()
