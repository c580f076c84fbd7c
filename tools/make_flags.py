#!/usr/bin/env python3
"""Draws the language screen's flag pictures into assets/Flags/flag_<code>.png.

Each flag is a function from a point (x, y in 0..1 from the top left, the flag being 3:2) to a colour;
every pixel averages a 4 x 4 grid of such points so edges are smooth. The designs are simplified to
what reads at 60 x 40 pixels.

    python3 tools/make_flags.py            # writes into assets/Flags
    python3 tools/make_flags.py OUT_DIR
"""

import math
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 60, 40
SAMPLES = 4

RED = (200, 16, 46)
WHITE = (255, 255, 255)
BLUE = (0, 56, 147)
YELLOW = (255, 205, 0)
BLACK = (0, 0, 0)
GREEN = (0, 140, 69)


def stripes(colours, vertical=False, weights=None):
    weights = weights or [1] * len(colours)
    total = sum(weights)
    bounds = []
    at = 0
    for w in weights:
        at += w / total
        bounds.append(at)

    def draw(x, y):
        t = x if vertical else y
        for colour, bound in zip(colours, bounds):
            if t < bound:
                return colour
        return colours[-1]
    return draw


def nordic(field, cross, border=None):
    # The upright sits left of centre, as on every Nordic cross.
    def draw(x, y):
        cx, cy = x * 3, y * 2
        width = 0.25 if border else 0.3
        if border and (abs(cx - 1.05) < width + 0.12 or abs(cy - 1) < width + 0.12):
            inner = abs(cx - 1.05) < width or abs(cy - 1) < width
            return cross if inner else border
        if abs(cx - 1.05) < width or abs(cy - 1) < width:
            return cross
        return field
    return draw


def star_contains(px, py, cx, cy, outer, rotation=-math.pi / 2):
    inner = outer * 0.382
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = rotation + i * math.pi / 5
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def union():
    def draw(x, y):
        cx, cy = x * 3 - 1.5, y * 2 - 1
        if abs(cx) < 0.2 or abs(cy) < 0.2:
            return RED
        if abs(cx) < 0.33 or abs(cy) < 0.33:
            return WHITE
        d1 = abs(cx * 2 - cy * 3) / math.hypot(2, 3)
        d2 = abs(cx * 2 + cy * 3) / math.hypot(2, 3)
        if min(d1, d2) < 0.08:
            return RED
        if min(d1, d2) < 0.2:
            return WHITE
        return (1, 33, 105)
    return draw


def portugal():
    base = stripes([GREEN, RED], vertical=True, weights=[2, 3])

    def draw(x, y):
        d = math.hypot(x * 3 - 1.2, y * 2 - 1)
        if d < 0.42:
            return RED if d < 0.26 else YELLOW
        return base(x, y)
    return draw


def turkey():
    def draw(x, y):
        cx, cy = x * 3, y * 2
        outer = math.hypot(cx - 1.0, cy - 1) < 0.5
        cut = math.hypot(cx - 1.125, cy - 1) < 0.4
        if (outer and not cut) or star_contains(cx, cy, 1.75, 1, 0.25, rotation=math.pi):
            return WHITE
        return (227, 10, 23)
    return draw


def vietnam():
    def draw(x, y):
        return YELLOW if star_contains(x * 3, y * 2, 1.5, 1.03, 0.6) else (218, 37, 29)
    return draw


def india():
    base = stripes([(255, 153, 51), WHITE, (19, 136, 8)])

    def draw(x, y):
        d = math.hypot(x * 3 - 1.5, y * 2 - 1)
        if 0.2 < d < 0.27:
            return (0, 0, 128)
        return base(x, y)
    return draw


FLAGS = {
    "DA": nordic(RED, WHITE),
    "DE": stripes([BLACK, (221, 0, 0), YELLOW]),
    "EN": union(),
    "ES": stripes([(170, 21, 27), (241, 191, 0), (170, 21, 27)], weights=[1, 2, 1]),
    "FR": stripes([(0, 35, 149), WHITE, (237, 41, 57)], vertical=True),
    "IT": stripes([GREEN, WHITE, (206, 43, 55)], vertical=True),
    "NL": stripes([(174, 28, 40), WHITE, (33, 70, 139)]),
    "NO": nordic((186, 12, 47), (0, 32, 91), border=WHITE),
    "PT": portugal(),
    "RU": stripes([WHITE, (0, 57, 166), (213, 43, 30)]),
    "SV": nordic((0, 106, 167), (254, 204, 0)),
    "TR": turkey(),
    "VI": vietnam(),
    "HI": india(),
}


def render(draw):
    rows = []
    for py in range(HEIGHT):
        row = bytearray([0])
        for px in range(WIDTH):
            total = [0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour = draw((px + (sx + 0.5) / SAMPLES) / WIDTH, (py + (sy + 0.5) / SAMPLES) / HEIGHT)
                    for k in range(3):
                        total[k] += colour[k]
            row += bytes(round(c / SAMPLES ** 2) for c in total) + b"\xff"
        rows.append(bytes(row))
    return b"".join(rows)


def write_png(path, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) +
                  chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "Flags")
    os.makedirs(out_dir, exist_ok=True)
    for code, draw in FLAGS.items():
        path = os.path.join(out_dir, f"flag_{code}.png")
        write_png(path, render(draw))
        print(path)


if __name__ == "__main__":
    main()
