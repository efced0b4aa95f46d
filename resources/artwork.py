#!/usr/bin/env python3
"""Turns the text pixel maps in resources/art into Windows resource files.

    artwork.py SOURCE.txt OUTPUT.(ico|cur|bmp|png) [--scale N]

A pixel map is a small text file:

    # comment
    kind icon            icon (32x32, 16 colours), cursor (32x32, monochrome)
                         or glyph (16x16, 16 colours, on olive)
    hotspot 0 0          cursors only
    legend
      .  none            one character per colour; names below
      K  black
    pixels
    ..KK..               one character per pixel, top row first

Colour names are the sixteen colours of the classic Windows palette, plus
"none" (transparent) and, for cursors, "invert" (the screen inverted).
A glyph becomes a classic button glyph bitmap: the picture and beside it
the same picture greyed and embossed for the disabled button, both on the
olive that the button treats as transparent.

The .png output is an enlarged preview for the documentation.
Standard library only: the build runs this with any Python 3.
"""

import struct
import sys
import zlib

# The classic 16-colour palette, in the order of a 4-bit bitmap's colour table.
PALETTE = [
    ("black", (0x00, 0x00, 0x00)),
    ("maroon", (0x80, 0x00, 0x00)),
    ("green", (0x00, 0x80, 0x00)),
    ("olive", (0x80, 0x80, 0x00)),
    ("navy", (0x00, 0x00, 0x80)),
    ("purple", (0x80, 0x00, 0x80)),
    ("teal", (0x00, 0x80, 0x80)),
    ("silver", (0xC0, 0xC0, 0xC0)),
    ("grey", (0x80, 0x80, 0x80)),
    ("red", (0xFF, 0x00, 0x00)),
    ("lime", (0x00, 0xFF, 0x00)),
    ("yellow", (0xFF, 0xFF, 0x00)),
    ("blue", (0x00, 0x00, 0xFF)),
    ("fuchsia", (0xFF, 0x00, 0xFF)),
    ("aqua", (0x00, 0xFF, 0xFF)),
    ("white", (0xFF, 0xFF, 0xFF)),
]
INDEX = {name: i for i, (name, _) in enumerate(PALETTE)}
BLACK, OLIVE, GREY, WHITE = INDEX["black"], INDEX["olive"], INDEX["grey"], INDEX["white"]
NONE = -1
INVERT = -2

KINDS = {
    # kind: (width, height, colours allowed besides "none")
    "icon": (32, 32, set(INDEX) - {"olive"}),
    "cursor": (32, 32, {"black", "white", "invert"}),
    # Olive is the glyph's transparent colour: a drawn olive pixel would vanish.
    "glyph": (16, 16, set(INDEX) - {"olive"}),
}


class ArtError(Exception):
    pass


class Picture:
    def __init__(self, kind, pixels, hotspot):
        self.kind = kind
        self.pixels = pixels  # rows of palette indexes, NONE or INVERT
        self.hotspot = hotspot

    @property
    def width(self):
        return len(self.pixels[0])

    @property
    def height(self):
        return len(self.pixels)


def parse(text, name):
    kind = None
    hotspot = None
    legend = {}
    rows = []
    section = None
    for number, raw in enumerate(text.splitlines(), 1):
        where = f"{name}:{number}"
        line = raw.rstrip()
        if section == "pixels":
            if line and not line.startswith("#"):
                rows.append((where, line))
            continue
        if not line or line.lstrip().startswith("#"):
            continue
        words = line.split()
        if section == "legend" and raw[:1].isspace():
            if len(words) < 2 or len(words[0]) != 1:
                raise ArtError(f"{where}: a legend line is one character and a colour name")
            if words[0] in legend:
                raise ArtError(f"{where}: '{words[0]}' is in the legend twice")
            legend[words[0]] = (where, words[1].lower())
            continue
        section = None
        if words[0] == "kind" and len(words) == 2:
            kind = words[1]
            if kind not in KINDS:
                raise ArtError(f"{where}: kind must be one of {', '.join(KINDS)}")
        elif words[0] == "hotspot" and len(words) == 3 and all(w.isdigit() for w in words[1:]):
            hotspot = (int(words[1]), int(words[2]))
        elif words == ["legend"]:
            section = "legend"
        elif words == ["pixels"]:
            section = "pixels"
        else:
            raise ArtError(f"{where}: unexpected line: {line}")
    if kind is None:
        raise ArtError(f"{name}: no 'kind' line")
    width, height, allowed = KINDS[kind]
    if (hotspot is not None) != (kind == "cursor"):
        raise ArtError(f"{name}: a cursor needs a 'hotspot' line, nothing else has one")
    if hotspot is not None and not (hotspot[0] < width and hotspot[1] < height):
        raise ArtError(f"{name}: the hot spot lies outside the picture")

    colours = {}
    for char, (where, colour) in legend.items():
        if colour == "none":
            colours[char] = NONE
        elif colour in allowed:
            colours[char] = INVERT if colour == "invert" else INDEX[colour]
        else:
            raise ArtError(f"{where}: a {kind} cannot use the colour '{colour}'; "
                           f"choose from none, {', '.join(sorted(allowed))}")

    if len(rows) != height:
        raise ArtError(f"{name}: a {kind} has {height} rows of pixels, found {len(rows)}")
    pixels = []
    for where, row in rows:
        if len(row) != width:
            raise ArtError(f"{where}: a row has {width} pixels, found {len(row)}")
        unknown = sorted(set(row) - set(colours))
        if unknown:
            raise ArtError(f"{where}: not in the legend: {' '.join(unknown)}")
        pixels.append([colours[c] for c in row])
    return Picture(kind, pixels, hotspot)


def glyph_strip(picture):
    """The glyph and its disabled look side by side, on olive."""

    def ink(x, y):
        # The black lines carry the shape; colour fills would turn into grey
        # blots, so the disabled look keeps only the lines.
        return 0 <= x < 16 and 0 <= y < 16 and picture.pixels[y][x] == BLACK

    rows = []
    for y in range(16):
        normal = [OLIVE if i == NONE else i for i in picture.pixels[y]]
        disabled = [GREY if ink(x, y) else WHITE if ink(x - 1, y - 1) else OLIVE
                    for x in range(16)]
        rows.append(normal + disabled)
    return Picture("bitmap", rows, None)


def pack_rows(rows, bits):
    """Bottom-up rows of a DIB, each padded to four bytes."""
    out = bytearray()
    for row in reversed(rows):
        line = bytearray()
        per_byte = 8 // bits
        for start in range(0, len(row), per_byte):
            byte = 0
            for value in row[start:start + per_byte]:
                byte = (byte << bits) | value
            byte <<= bits * (per_byte - len(row[start:start + per_byte]))
            line.append(byte)
        line.extend(b"\0" * (-len(line) % 4))
        out += line
    return bytes(out)


def info_header(width, height, bits, colours):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, 0, 0, 0, colours, 0)


def colour_table(entries):
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for _, (r, g, b) in entries)


def icon_image(picture):
    """An icon or cursor image: header, colours, XOR bits, AND mask."""
    w, h = picture.width, picture.height
    mask = [[1 if p in (NONE, INVERT) else 0 for p in row] for row in picture.pixels]
    if picture.kind == "cursor":
        # Monochrome: white or invert set the XOR bit; black and none do not.
        xor = [[1 if p in (WHITE, INVERT) else 0 for p in row] for row in picture.pixels]
        bits, table = 1, [PALETTE[BLACK], PALETTE[WHITE]]
    else:
        xor = [[BLACK if p == NONE else p for p in row] for row in picture.pixels]
        bits, table = 4, PALETTE
    return (info_header(w, h * 2, bits, len(table)) + colour_table(table)
            + pack_rows(xor, bits) + pack_rows(mask, 1))


def icon_file(picture):
    image = icon_image(picture)
    is_cursor = picture.kind == "cursor"
    # A cursor's directory entry holds the hot spot where an icon's holds
    # its planes and bit count.
    planes_or_x, bits_or_y = picture.hotspot if is_cursor else (1, 4)
    colours = 2 if is_cursor else 16
    header = struct.pack("<HHH", 0, 2 if is_cursor else 1, 1)
    entry = struct.pack("<BBBBHHII", picture.width, picture.height, colours, 0,
                        planes_or_x, bits_or_y, len(image), 6 + 16)
    return header + entry + image


def bitmap_file(picture):
    strip = glyph_strip(picture)
    body = (info_header(strip.width, strip.height, 4, 16) + colour_table(PALETTE)
            + pack_rows(strip.pixels, 4))
    return struct.pack("<2sIHHI", b"BM", 14 + len(body), 0, 0, 14 + 40 + 16 * 4) + body


def png_file(picture, scale):
    if picture.kind == "glyph":
        picture = glyph_strip(picture)

    def rgba(p):
        if p == NONE:
            return (0, 0, 0, 0)
        if p == INVERT:
            return (0x80, 0x80, 0x80, 0xFF)
        return PALETTE[p][1] + (0xFF,)

    raw = bytearray()
    for row in picture.pixels:
        line = b"".join(bytes(rgba(p)) * scale for p in row)
        raw += (b"\0" + line) * scale

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data
                + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))

    w, h = picture.width * scale, picture.height * scale
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def build(source, output, scale):
    with open(source, encoding="utf-8") as f:
        picture = parse(f.read(), source)
    extension = output.rsplit(".", 1)[-1].lower()
    expected = {"icon": "ico", "cursor": "cur", "glyph": "bmp"}[picture.kind]
    if extension == "png":
        data = png_file(picture, scale)
    elif extension == expected:
        data = {"ico": icon_file, "cur": icon_file, "bmp": bitmap_file}[extension](picture)
    else:
        raise ArtError(f"{source}: a {picture.kind} is written as .{expected} or .png, "
                       f"not .{extension}")
    with open(output, "wb") as f:
        f.write(data)


def main(argv):
    args = argv[1:]
    scale = 1
    if "--scale" in args:
        i = args.index("--scale")
        if i + 1 >= len(args) or not args[i + 1].isdigit() or int(args[i + 1]) < 1:
            raise ArtError("--scale needs a whole number of at least 1")
        scale = int(args[i + 1])
        del args[i:i + 2]
    if len(args) != 2:
        raise ArtError("usage: artwork.py SOURCE.txt OUTPUT.(ico|cur|bmp|png) [--scale N]")
    build(args[0], args[1], scale)


if __name__ == "__main__":
    try:
        main(sys.argv)
    except (ArtError, OSError) as e:
        sys.exit(f"artwork.py: {e}")
