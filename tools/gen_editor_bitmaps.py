#!/usr/bin/env python3
"""Draws the editors' bitmaps into a folder, each at 1x and at "#2x".

    python3 tools/gen_editor_bitmaps.py OUTPUT-FOLDER

Every picture is drawn from distance fields with analytic edge coverage, so edges are
anti-aliased without supersampling, and written as an 8-bit RGBA PNG by the small writer
below. Nothing depends on time, locale or dictionary order: the bytes are the same on
every run. The names and sizes are the ones the UI description names.
"""

import math
import os
import struct
import sys
import zlib

# The palette shared with the UI description's colours.
ACCENT = (240, 164, 52)
ACCENT_DARK = (150, 96, 28)
TRACK = (52, 57, 67)
BODY_TOP = (78, 84, 96)
BODY_BOTTOM = (40, 44, 52)
RIM = (18, 20, 24)
POINTER = (236, 239, 244)
PANEL = (35, 39, 46)
PANEL_TITLE = (43, 48, 57)
PANEL_EDGE = (58, 64, 75)
SCREEN = (17, 19, 23)
SCREEN_EDGE = (8, 9, 11)
VALUE_BACKGROUND = (17, 19, 22)
OFF_GREY = (96, 103, 116)
BYPASS_ON = (230, 78, 64)

KNOB_SIZE = 48
KNOB_FRAMES = 61
KNOB_ANGLE_START = math.radians(135.0)  # from +x, clockwise on screen (y down)
KNOB_ANGLE_RANGE = math.radians(270.0)


class Canvas:
    """A premultiplied-free RGBA float canvas with source-over painting."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def blend(self, x, y, colour, alpha):
        if alpha <= 0.0:
            return
        if alpha > 1.0:
            alpha = 1.0
        p = self.pixels[y * self.width + x]
        r, g, b = colour
        out_a = alpha + p[3] * (1.0 - alpha)
        if out_a <= 0.0:
            return
        keep = p[3] * (1.0 - alpha)
        p[0] = (r * alpha + p[0] * keep) / out_a
        p[1] = (g * alpha + p[1] * keep) / out_a
        p[2] = (b * alpha + p[2] * keep) / out_a
        p[3] = out_a

    def paint(self, coverage, colour, box=None):
        """coverage(x, y) -> (alpha, colour or None) at the pixel centre (x + .5, y + .5)."""
        x0, y0, x1, y1 = box if box else (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1)))
        for y in range(y0, y1):
            cy = y + 0.5
            for x in range(x0, x1):
                a = coverage(x + 0.5, cy)
                if a > 0.0:
                    c = colour(x + 0.5, cy) if callable(colour) else colour
                    self.blend(x, y, c, a)

    def stack(self, other):
        """Appends another canvas of the same width below this one."""
        assert other.width == self.width
        self.pixels.extend([list(p) for p in other.pixels])
        self.height += other.height

    def rgba(self):
        rows = []
        for y in range(self.height):
            row = bytearray([0])  # filter type 0 for every row
            for p in self.pixels[y * self.width:(y + 1) * self.width]:
                a = p[3]
                if a <= 0.0:
                    row += b"\0\0\0\0"
                    continue
                row += bytes((channel(p[0]), channel(p[1]), channel(p[2]), channel(a * 255.0)))
            rows.append(bytes(row))
        return b"".join(rows)


def channel(value):
    return max(0, min(255, int(value + 0.5)))


def png(canvas):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(canvas.rgba(), 9)) + chunk(b"IEND", b""))


def edge(distance):
    """Coverage of a shape at a signed distance (negative inside), one pixel wide ramp."""
    if distance <= -0.5:
        return 1.0
    if distance >= 0.5:
        return 0.0
    return 0.5 - distance


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def shade(colour, factor):
    return tuple(max(0.0, min(255.0, c * factor)) for c in colour)


def circle(cx, cy, r):
    return lambda x, y: edge(math.hypot(x - cx, y - cy) - r)


def ring(cx, cy, r, width):
    return lambda x, y: edge(abs(math.hypot(x - cx, y - cy) - r) - width / 2.0)


def round_rect_distance(x, y, left, top, right, bottom, radius):
    cx, cy = (left + right) / 2.0, (top + bottom) / 2.0
    hx, hy = (right - left) / 2.0 - radius, (bottom - top) / 2.0 - radius
    qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def round_rect(left, top, right, bottom, radius):
    return lambda x, y: edge(round_rect_distance(x, y, left, top, right, bottom, radius))


def round_rect_frame(left, top, right, bottom, radius, width):
    return lambda x, y: edge(abs(round_rect_distance(x, y, left, top, right, bottom, radius)) - width / 2.0)


def capsule(ax, ay, bx, by, width):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def cover(x, y):
        t = ((x - ax) * dx + (y - ay) * dy) / length2 if length2 else 0.0
        t = max(0.0, min(1.0, t))
        return edge(math.hypot(x - ax - t * dx, y - ay - t * dy) - width / 2.0)
    return cover


def arc(cx, cy, r, width, start, sweep):
    """A stroke along the circle from angle start over sweep (radians, clockwise), round caps."""
    caps = [(cx + r * math.cos(start), cy + r * math.sin(start)),
            (cx + r * math.cos(start + sweep), cy + r * math.sin(start + sweep))]

    def cover(x, y):
        angle = (math.atan2(y - cy, x - cx) - start) % (2.0 * math.pi)
        if angle <= sweep:
            d = abs(math.hypot(x - cx, y - cy) - r)
        else:
            d = min(math.hypot(x - px, y - py) for px, py in caps)
        return edge(d - width / 2.0)
    return cover


def vertical_gradient(top, bottom, y0, y1):
    return lambda x, y: mix(top, bottom, (y - y0) / (y1 - y0))


# The pictures, each drawn for a scale factor s.

def knob_frame(s, value):
    size = KNOB_SIZE * s
    c = Canvas(size, size)
    centre = size / 2.0
    track_r, track_w = 20.5 * s, 3.5 * s
    c.paint(arc(centre, centre, track_r, track_w, KNOB_ANGLE_START, KNOB_ANGLE_RANGE), TRACK)
    if value > 0.0:
        c.paint(arc(centre, centre, track_r, track_w, KNOB_ANGLE_START, KNOB_ANGLE_RANGE * value), ACCENT)
    body_r = 15.0 * s
    c.paint(circle(centre, centre + 1.0 * s, body_r + 1.0 * s), (0, 0, 0),
            (centre - body_r - 3 * s, centre - body_r - 3 * s, centre + body_r + 3 * s, centre + body_r + 4 * s))
    c.paint(circle(centre, centre, body_r), vertical_gradient(BODY_TOP, BODY_BOTTOM, centre - body_r, centre + body_r))
    c.paint(ring(centre, centre, body_r - 0.5 * s, 1.0 * s), RIM)
    c.paint(ring(centre, centre, body_r - 1.5 * s, 1.0 * s), lambda x, y: mix((110, 117, 130), BODY_BOTTOM,
                                                                            (y - centre + body_r) / (1.2 * body_r)))
    angle = KNOB_ANGLE_START + KNOB_ANGLE_RANGE * value
    ux, uy = math.cos(angle), math.sin(angle)
    inner, outer = 5.5 * s, 12.0 * s
    c.paint(capsule(centre + ux * inner, centre + uy * inner, centre + ux * outer, centre + uy * outer, 2.6 * s),
            POINTER, (centre - outer - 3 * s, centre - outer - 3 * s, centre + outer + 3 * s, centre + outer + 3 * s))
    return c


def stacked(frames):
    """The frames one below the other, the first on top."""
    frames = iter(frames)
    strip = next(frames)
    for frame in frames:
        strip.stack(frame)
    return strip


def knob_strip(s):
    return stacked(knob_frame(s, i / (KNOB_FRAMES - 1)) for i in range(KNOB_FRAMES))


def slider_track(s):
    w, h = 12 * s, 120 * s
    c = Canvas(w, h)
    c.paint(round_rect(3 * s, 2 * s, 9 * s, h - 2 * s, 3 * s), SCREEN)
    c.paint(round_rect_frame(3 * s, 2 * s, 9 * s, h - 2 * s, 3 * s, 1.0 * s), PANEL_EDGE)
    return c


def slider_handle(s):
    w, h = 24 * s, 12 * s
    c = Canvas(w, h)
    c.paint(round_rect(1 * s, 1 * s, w - 1 * s, h - 1 * s, 3 * s), vertical_gradient(BODY_TOP, BODY_BOTTOM, 0, h))
    c.paint(round_rect_frame(1 * s, 1 * s, w - 1 * s, h - 1 * s, 3 * s, 1.0 * s), RIM)
    c.paint(capsule(5 * s, h / 2.0, w - 5 * s, h / 2.0, 1.6 * s), ACCENT)
    return c


def six_states(s, picture):
    """Off, off hovered, off pressed, on, on hovered, on pressed, stacked top to bottom."""
    return stacked(picture(s, on, look) for on in (False, True) for look in ("normal", "hovered", "pressed"))


def look_factor(look):
    return {"normal": 1.0, "hovered": 1.18, "pressed": 0.82}[look]


def switch_picture(s, on, look):
    w, h = 36 * s, 20 * s
    c = Canvas(w, h)
    f = look_factor(look)
    fill = shade(ACCENT if on else TRACK, f)
    c.paint(round_rect(1 * s, 2 * s, w - 1 * s, h - 2 * s, 8 * s), fill)
    c.paint(round_rect_frame(1 * s, 2 * s, w - 1 * s, h - 2 * s, 8 * s, 1.0 * s), shade(RIM, 1.0))
    knob_x = (w - 10 * s) if on else 10 * s
    c.paint(circle(knob_x, h / 2.0, 6.5 * s), shade(POINTER if on else OFF_GREY, f if not on else 1.0))
    return c


def bypass_picture(s, on, look):
    size = 22 * s
    c = Canvas(size, size)
    f = look_factor(look)
    centre = size / 2.0
    c.paint(circle(centre, centre, 10.5 * s), shade(PANEL_TITLE, f))
    c.paint(ring(centre, centre, 10.0 * s, 1.0 * s), RIM)
    colour = shade(BYPASS_ON if on else OFF_GREY, f)
    # The power sign: an open ring and a bar through its gap.
    gap = math.radians(50.0)
    c.paint(arc(centre, centre, 5.5 * s, 1.8 * s, -math.pi / 2.0 + gap / 2.0, 2.0 * math.pi - gap), colour)
    c.paint(capsule(centre, centre - 7.0 * s, centre, centre - 1.5 * s, 1.8 * s), colour)
    return c


def small_button(s, look):
    """The face copy and paste draw their marks on."""
    w, h = 26 * s, 22 * s
    c = Canvas(w, h)
    f = look_factor(look)
    c.paint(round_rect(0.5 * s, 0.5 * s, w - 0.5 * s, h - 0.5 * s, 4 * s),
            vertical_gradient(shade(BODY_TOP, f), shade(BODY_BOTTOM, f), 0, h))
    c.paint(round_rect_frame(0.5 * s, 0.5 * s, w - 0.5 * s, h - 0.5 * s, 4 * s, 1.0 * s), RIM)
    return c, f


def copy_picture(s, on, look):
    c, f = small_button(s, look)
    colour = ACCENT if on else POINTER
    c.paint(round_rect_frame(7 * s, 4 * s, 16 * s, 15 * s, 1.5 * s, 1.4 * s), shade(colour, 0.7))
    c.paint(round_rect(10 * s, 7 * s, 19 * s, 18 * s, 1.5 * s), shade(BODY_BOTTOM, f))
    c.paint(round_rect_frame(10 * s, 7 * s, 19 * s, 18 * s, 1.5 * s, 1.4 * s), colour)
    return c


def paste_picture(s, on, look):
    c, _ = small_button(s, look)
    colour = ACCENT if on else POINTER
    c.paint(round_rect_frame(8 * s, 5 * s, 18 * s, 18 * s, 1.5 * s, 1.4 * s), colour)
    c.paint(round_rect(10.5 * s, 3.5 * s, 15.5 * s, 7 * s, 1.2 * s), colour)
    c.paint(capsule(10.5 * s, 11 * s, 15.5 * s, 11 * s, 1.2 * s), colour)
    c.paint(capsule(10.5 * s, 14 * s, 15.5 * s, 14 * s, 1.2 * s), colour)
    return c


def led(s, on):
    size = 10 * s
    c = Canvas(size, size)
    centre = size / 2.0
    # Lit from the top left: the shade follows the distance from a point up and left of the centre.
    def glow(x, y):
        return math.hypot(x - centre + 1 * s, y - centre + 1 * s) / (5 * s)
    if on:
        def lit(x, y):
            hot = math.hypot(x - centre, y - centre) < 1.2 * s
            return (255, 200, 110) if hot else mix((255, 196, 96), ACCENT_DARK, glow(x, y))
        c.paint(circle(centre, centre, 4.8 * s), lit)
    else:
        c.paint(circle(centre, centre, 4.8 * s), lambda x, y: mix((70, 60, 48), (30, 27, 24), glow(x, y)))
    c.paint(ring(centre, centre, 4.5 * s, 0.8 * s), RIM)
    return c


def step_indicator(s):
    w, h = 32 * s, 6 * s
    c = Canvas(w, h)
    c.paint(round_rect(0, 0, w, h, 2 * s), vertical_gradient((255, 196, 104), ACCENT_DARK, 0, h))
    return c


def convex_polygon(points):
    """A convex polygon given clockwise on screen (y down)."""
    edges = []
    for i, (ax, ay) in enumerate(points):
        bx, by = points[(i + 1) % len(points)]
        length = math.hypot(bx - ax, by - ay)
        edges.append((ax, ay, (by - ay) / length, -(bx - ax) / length))

    def cover(x, y):
        # The largest signed distance to an edge's line, negative inside.
        return edge(max((x - ax) * nx + (y - ay) * ny for ax, ay, nx, ny in edges))
    return cover


def menu_field(s):
    """An option menu's field: the value field's look with a drop-down mark at the right."""
    w, h = 72 * s, 20 * s
    c = Canvas(w, h)
    inset, radius = 0.5 * s, 3 * s
    c.paint(round_rect(inset, inset, w - inset, h - inset, radius), VALUE_BACKGROUND)
    c.paint(round_rect_frame(inset, inset, w - inset, h - inset, radius, 1.0 * s), ACCENT_DARK)
    cx, cy = w - 10 * s, h / 2.0
    c.paint(convex_polygon([(cx + 3.5 * s, cy - 2 * s), (cx, cy + 2.5 * s), (cx - 3.5 * s, cy - 2 * s)]), ACCENT)
    return c


VU_LEDS = 24


def vu_meter(s, on):
    w, h = VU_LEDS * 10 * s, 12 * s
    c = Canvas(w, h)
    for i in range(VU_LEDS):
        t = i / (VU_LEDS - 1)
        colour = (92, 200, 112) if t < 0.65 else (ACCENT if t < 0.87 else (232, 72, 60))
        if not on:
            colour = shade(colour, 0.22)
        left = i * 10 * s + 1 * s
        c.paint(round_rect(left, 1 * s, left + 8 * s, h - 1 * s, 1.5 * s), colour,
                (left - 1, 0, left + 9 * s + 1, h))
    return c


def section(s):
    """A section panel with a title band; tiled by nine parts, 8, 24, 8, 8 points from the edges.

    Large middle parts keep the number of tiles a panel takes small."""
    w, h = 96 * s, 72 * s
    c = Canvas(w, h)
    inset, radius = 0.5 * s, 5 * s
    c.paint(round_rect(inset, inset, w - inset, h - inset, radius), PANEL)
    band = 20 * s
    c.paint(lambda x, y: round_rect(inset, inset, w - inset, h - inset, radius)(x, y) * edge(y - band), PANEL_TITLE,
            (0, 0, w, band + 1))
    c.paint(lambda x, y: edge(abs(y - band) - 0.5 * s) * edge(-(x - 1.0 * s)) * edge(x - (w - 1.0 * s)), PANEL_EDGE,
            (0, band - 2 * s, w, band + 2 * s))
    c.paint(round_rect_frame(inset, inset, w - inset, h - inset, radius, 1.0 * s), PANEL_EDGE)
    return c


def screen(s):
    """The inset display behind curves and step editors; tiled by nine parts, 6 points from each edge."""
    w, h = 96 * s, 72 * s
    c = Canvas(w, h)
    inset, radius = 0.5 * s, 4 * s
    c.paint(round_rect(inset, inset, w - inset, h - inset, radius), SCREEN)
    c.paint(round_rect_frame(inset, inset, w - inset, h - inset, radius, 1.0 * s), SCREEN_EDGE)
    inner = inset + 1 * s
    c.paint(round_rect_frame(inner, inner, w - inner, h - inner, radius - 1 * s, 1.0 * s), (26, 29, 35))
    return c


PICTURES = [
    ("knob", knob_strip),
    ("slider-track", slider_track),
    ("slider-handle", slider_handle),
    ("switch", lambda s: six_states(s, switch_picture)),
    ("bypass", lambda s: six_states(s, bypass_picture)),
    ("copy", lambda s: six_states(s, copy_picture)),
    ("paste", lambda s: six_states(s, paste_picture)),
    ("LED-Off", lambda s: led(s, False)),
    ("LED-On", lambda s: led(s, True)),
    ("stepindicator", step_indicator),
    ("menu", menu_field),
    ("vu-on", lambda s: vu_meter(s, True)),
    ("vu-off", lambda s: vu_meter(s, False)),
    ("section", section),
    ("screen", screen),
]


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    folder = argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, draw in PICTURES:
        for scale, suffix in ((1, ""), (2, "#2x")):
            data = png(draw(scale))
            path = os.path.join(folder, name + suffix + ".png")
            # Rewriting identical bytes would only touch the time stamp.
            try:
                with open(path, "rb") as f:
                    if f.read() == data:
                        continue
            except OSError:
                pass
            with open(path, "wb") as f:
                f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
