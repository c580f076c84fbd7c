#!/usr/bin/env python3
"""Draws the board themes' pictures into assets/:

  Themes/wall_<id>.png        the wall texture of theme 0..12, across the board's walls and repeated
                              down them, so it tiles without a seam
  Themes/background_<id>.png  the screen background (every theme but 11, which has none)
  Themes/pattern_<id>.png     the pattern over the background, for the themes that have one
  WallSheet1/WallSheet1.png   the wall-pattern sheet (16 drawings and "Corner") with its index .json;
                              WallSheet2 and WallSheet the same with thicker walls

Each picture is a function from a point (x, y in 0..1 from the top left) to an RGBA colour; every
pixel averages a 3 x 3 grid of points so edges are smooth. The palette matches
src/board/render/BoardThemes.cpp.

    python3 tools/make_themes.py            # writes into assets
    python3 tools/make_themes.py OUT_DIR
"""

import json
import math
import os
import struct
import sys
import zlib

SAMPLES = 3


def write_png(path, width, height, pixel):
    rows = bytearray()
    for py in range(height):
        rows.append(0)
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / width
                    y = (py + (sy + 0.5) / SAMPLES) / height
                    c = pixel(x, y)
                    a = c[3] if len(c) > 3 else 255
                    for i in range(3):
                        acc[i] += c[i] * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                rgb = [acc[i] / acc[3] for i in range(3)]
            else:
                rgb = [0, 0, 0]
            rows.extend(max(0, min(255, int(round(v)))) for v in rgb + [alpha])

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                  chunk(b"IEND", b""))


def hexc(value):
    return ((value >> 16) & 255, (value >> 8) & 255, value & 255)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


# ---- wall textures: one picture across the board, repeated down it, so the features are large ------
# The board repeats a wall picture down its height (and its edges meet when the picture is sampled), so
# every drawing is periodic over 0..1 in x and in y: whole cycles only, and no plain ramp from one edge
# to the other, which would show a hard line where the picture starts again.

def cycle(t):
    """0 at whole numbers, 1 halfway between: a ramp that comes back to where it started."""
    return (1 - math.cos(t * 2 * math.pi)) / 2


def gradient_wall(top, bottom):
    return lambda x, y: mix(hexc(top), hexc(bottom), cycle(y))


def stripes_wall(a, b, count, slope):
    def draw(x, y):
        t = (x * slope + y) * count
        return mix(hexc(a), hexc(b), smooth((math.sin(t * 2 * math.pi) + 1) / 2))
    return draw


def bricks_wall(mortar, brick_a, brick_b, rows):
    def draw(x, y):
        row = int(y * rows)
        across = x * rows / 2 + (0.5 if row % 2 else 0)
        fy, fx = y * rows - row, across - int(across)
        shade = brick_a if (row + int(across)) % 2 else brick_b
        edge = min(fy, 1 - fy, fx * 0.5, (1 - fx) * 0.5)
        return mix(hexc(mortar), hexc(shade), smooth(edge * 12))
    return draw


def waves_wall(a, b, count):
    def draw(x, y):
        t = y * count + 0.15 * math.sin(x * 2 * math.pi * 3)
        return mix(hexc(a), hexc(b), smooth((math.sin(t * 2 * math.pi) + 1) / 2))
    return draw


def checker_wall(a, b, count):
    def draw(x, y):
        cx, cy = x * count, y * count * 1.7
        return hexc(a) if (int(cx) + int(cy)) % 2 else hexc(b)
    return draw


def dunes_wall(a, b, c):
    def draw(x, y):
        t = y + 0.08 * math.sin((x * 2 + y) * 2 * math.pi)
        band = (math.sin(t * 2 * math.pi * 7) + 1) / 2
        return mix(mix(hexc(a), hexc(b), cycle(y)), hexc(c), band * 0.35)
    return draw


def neon_wall(glow, core):
    def draw(x, y):
        t = abs(math.sin((x + y * 0.6) * 2 * math.pi * 5))
        return mix(hexc(core), hexc(glow), smooth(t))
    return draw


def crystal_wall(a, b):
    def draw(x, y):
        t = (abs(math.sin((x * 4 + y * 2) * math.pi)) + abs(math.sin((x * 2 - y * 4) * math.pi))) / 2
        return mix(hexc(a), hexc(b), t)
    return draw


def lava_wall(dark, hot):
    def draw(x, y):
        crack = (abs(math.sin(x * 5 * math.pi + math.sin(y * 2 * math.pi) * 2)) *
                 abs(math.sin(y * 7 * math.pi + math.sin(x * 2 * math.pi) * 2)))
        return mix(hexc(hot), hexc(dark), smooth(crack * 3))
    return draw


def metal_wall(a, b):
    def draw(x, y):
        shine = (math.sin((x - y) * 2 * math.pi * 3) + 1) / 2
        return mix(hexc(a), hexc(b), shine ** 3)
    return draw


def hatch_wall(ink, paper):
    def draw(x, y):
        t = ((x * 3 + y) * 40) % 1
        return mix(hexc(ink), hexc(paper), 0.25 if t < 0.7 else 0.0)
    return draw


def stars_wall(a, b, star):
    def draw(x, y):
        base = mix(hexc(a), hexc(b), (math.sin((x + y) * 2 * math.pi) + 1) / 2)
        gx, gy = x * 9, y * 16
        fx, fy = gx - int(gx) - 0.5, gy - int(gy) - 0.5
        seed = (int(gx) * 73 + int(gy) * 151) % 7
        if seed == 0 and fx * fx + fy * fy < 0.03:
            return hexc(star)
        return base
    return draw


WALLS = [
    gradient_wall(0x3B5BA5, 0x1B2A4E),             # 0 classic: deep blue
    stripes_wall(0xF26B38, 0xB3205A, 6, 0.5),      # 1 sunset
    bricks_wall(0x1E4D2B, 0x3E8E41, 0x56A83B, 10),  # 2 forest: mossy bricks
    waves_wall(0x0B6E8F, 0x2FB2C9, 8),             # 3 ocean
    stripes_wall(0xFF5FA2, 0xFFFFFF, 14, -1.0),    # 4 candy stripes
    dunes_wall(0xC98B45, 0x8A5A2B, 0xF0C987),      # 5 desert
    neon_wall(0x18FF54, 0x05301A),                 # 6 neon
    crystal_wall(0x9FD3F5, 0x4A86C0),              # 7 ice
    lava_wall(0x2A0A04, 0xFF6A00),                 # 8 lava
    metal_wall(0xB8901E, 0xFFF1A8),                # 9 gold
    metal_wall(0x8A8A92, 0xF2F2F5),                # 10 night: silver
    hatch_wall(0x263CD9, 0xFFFFFF),                # 11 paper: ink hatching
    stars_wall(0x5A2E9E, 0x2A1B6A, 0xFFF3B0),      # 12 galaxy
]

BACKGROUNDS = {
    0: (0xDCE6F5, 0x9FB5DA), 1: (0xFFC48A, 0xE0567A), 2: (0xB9DFA4, 0x5E9B55), 3: (0x9EE0F0, 0x2F7FB2),
    4: (0xFFD6EA, 0xF59AC7), 5: (0xF8E2B0, 0xD9A45F), 6: (0x10102A, 0x0A3A2A), 7: (0xF4FBFF, 0xBFDDF3),
    8: (0x5A1A0C, 0x1A0604), 9: (0xFFF3C4, 0xE2C062), 10: (0x1A1A1E, 0x000000), 12: (0x1B0F3A, 0x3D1F6E),
}


def background(top, bottom):
    def draw(x, y):
        glow = math.exp(-((x - 0.5) ** 2 + (y - 0.35) ** 2) * 6) * 0.25
        return mix(mix(hexc(top), hexc(bottom), y), (255, 255, 255), glow)
    return draw


def dots_pattern(colour, alpha):
    def draw(x, y):
        fx, fy = (x * 4) % 1 - 0.5, (y * 4) % 1 - 0.5
        inside = fx * fx + fy * fy < 0.04
        return hexc(colour) + ((alpha if inside else 0),)
    return draw


def diamonds_pattern(colour, alpha):
    def draw(x, y):
        fx, fy = abs((x * 4) % 1 - 0.5), abs((y * 4) % 1 - 0.5)
        return hexc(colour) + ((alpha if fx + fy < 0.18 else 0),)
    return draw


def grid_pattern(colour, alpha):
    def draw(x, y):
        fx, fy = (x * 4) % 1, (y * 4) % 1
        return hexc(colour) + ((alpha if min(fx, fy) < 0.06 else 0),)
    return draw


def stars_pattern(colour, alpha):
    def draw(x, y):
        fx, fy = (x * 3) % 1 - 0.5, (y * 3) % 1 - 0.5
        star = abs(fx) * abs(fy) < 0.002 and abs(fx) + abs(fy) < 0.35
        return hexc(colour) + ((alpha if star else 0),)
    return draw


PATTERNS = {
    2: dots_pattern(0x2F6B2A, 70), 4: diamonds_pattern(0xFFFFFF, 120), 6: grid_pattern(0x18FF54, 50),
    12: stars_pattern(0xFFF3B0, 200),
}

# ---- the wall-pattern sheet ------------------------------------------------------------------------
# Each drawing is the upright form the board turns and mirrors: walls as thick lines on the cell's
# sides (U, R, D, L), with a rounded cap where a mark says a line ends.

SHEET_CELL = 96
THICK = 0.16
DRAWINGS = [
    ("One", "R", []), ("One_C1", "R", [("R", "U")]), ("One_C2", "R", [("R", "U"), ("R", "D")]),
    ("Two", "UR", []), ("Two_C1", "UR", [("U", "L")]), ("Two_C2", "UR", [("U", "L"), ("R", "D")]),
    ("Two_P", "LR", []), ("Two_P_C1", "LR", [("L", "U")]), ("Two_P_O_C2", "LR", [("L", "U"), ("L", "D")]),
    ("Two_P_T_C2", "LR", [("L", "U"), ("R", "U")]), ("Two_P_T_C_C2", "LR", [("L", "U"), ("R", "D")]),
    ("Two_P_C3", "LR", [("L", "U"), ("L", "D"), ("R", "U")]),
    ("Two_P_C4", "LR", [("L", "U"), ("L", "D"), ("R", "U"), ("R", "D")]),
    ("Three", "URD", []), ("Three_C1", "URD", [("U", "L")]), ("Three_C2", "URD", [("U", "L"), ("D", "L")]),
    ("Corner", "", []),
]


def on_wall(side, x, y, thick):
    return {"U": y < thick, "D": y > 1 - thick, "L": x < thick, "R": x > 1 - thick}[side]


def sheet_drawing(walls, marks, thick):
    def draw(x, y):
        if not walls:
            # The corner piece: a quarter disc filling the lower-left corner.
            return (40, 46, 70, 255 if x * x + (1 - y) ** 2 < thick * thick * 4 else 0)
        for side in walls:
            if on_wall(side, x, y, thick):
                capped = any(w == side and (
                    (e == "U" and y < thick * 0.5) or (e == "D" and y > 1 - thick * 0.5) or
                    (e == "L" and x < thick * 0.5) or (e == "R" and x > 1 - thick * 0.5)) for w, e in marks)
                return (40, 46, 70, 0 if capped else 255)
        return (0, 0, 0, 0)
    return draw


# The sheets the editor's wall-size chooser names: "WallSheet1", "WallSheet2", and "WallSheet" for the
# thickest walls (size 3).
SHEETS = [("WallSheet1", THICK), ("WallSheet2", 0.22), ("WallSheet", 0.28)]


def write_sheet(out, name=SHEETS[0][0], thick=THICK):
    columns = 6
    rows = (len(DRAWINGS) + columns - 1) // columns
    width, height = columns * SHEET_CELL, rows * SHEET_CELL
    pieces = [sheet_drawing(walls, marks, thick) for _, walls, marks in DRAWINGS]

    def pixel(x, y):
        px, py = x * width, y * height
        index = int(py // SHEET_CELL) * columns + int(px // SHEET_CELL)
        if index >= len(pieces):
            return (0, 0, 0, 0)
        return pieces[index]((px % SHEET_CELL) / SHEET_CELL, (py % SHEET_CELL) / SHEET_CELL)

    write_png(os.path.join(out, name, name + ".png"), width, height, pixel)
    index = {"sprites": [{"name": n, "x": (i % columns) * SHEET_CELL, "y": (i // columns) * SHEET_CELL,
                          "w": SHEET_CELL, "h": SHEET_CELL} for i, (n, _, _) in enumerate(DRAWINGS)]}
    with open(os.path.join(out, name, name + ".json"), "w") as f:
        json.dump(index, f, indent=1)
        f.write("\n")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    for theme, wall in enumerate(WALLS):
        write_png(os.path.join(out, "Themes", "wall_%d.png" % theme), 96, 160, wall)
    for theme, (top, bottom) in BACKGROUNDS.items():
        write_png(os.path.join(out, "Themes", "background_%d.png" % theme), 72, 128, background(top, bottom))
    for theme, pattern in PATTERNS.items():
        write_png(os.path.join(out, "Themes", "pattern_%d.png" % theme), 64, 64, pattern)
    for name, thick in SHEETS:
        write_sheet(out, name, thick)


if __name__ == "__main__":
    main()
