#!/usr/bin/env python3
"""Draws the customisation shop's pictures into assets/Customise/:

  theme_<id>.png          a small board of theme 0..12: its background, its pattern and a few walls in
                          its wall texture, as the board draws them
  shape_<id>_start.png    the start marker of cell shape 0..5, a filled shape
  shape_<id>_end.png      its end marker, the same shape as a ring
  Avatar_<id>.png         avatar 0..7: a round face on a coloured disc

Colours and wall drawings come from make_themes.py, so a preview matches the board it stands for.

    python3 tools/make_customise.py            # writes into assets
    python3 tools/make_customise.py OUT_DIR
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_themes as themes  # noqa: E402

PREVIEW = 128
MARKER = 96
AVATAR = 128

# Walls of a 4 x 4 maze, as (x0, y0, x1, y1) in cells: the outline and a few inner runs.
MAZE_WALLS = [
    (0, 0, 4, 0), (0, 4, 4, 4), (0, 0, 0, 4), (4, 0, 4, 4),
    (1, 0, 1, 2), (2, 1, 2, 3), (3, 2, 3, 4), (0, 3, 2, 3), (3, 1, 4, 1),
]


def near_segment(px, py, seg, width):
    x0, y0, x1, y1 = seg
    dx, dy = x1 - x0, y1 - y0
    length = dx * dx + dy * dy
    t = 0 if length == 0 else max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length))
    cx, cy = x0 + dx * t, y0 + dy * t
    return (px - cx) ** 2 + (py - cy) ** 2 < width * width


def theme_preview(theme):
    top, bottom = themes.BACKGROUNDS.get(theme, (0xFFFFFF, 0xF2F2F2))
    back = themes.background(top, bottom)
    pattern = themes.PATTERNS.get(theme)
    wall = themes.WALLS[theme]

    def draw(x, y):
        colour = back(x, y)
        if pattern:
            over = pattern(x, y)
            a = over[3] / 255.0
            colour = themes.mix(colour, over[:3], a)
        # The maze sits inside a margin, one cell a quarter of it.
        mx, my = (x - 0.12) / 0.76 * 4, (y - 0.12) / 0.76 * 4
        if -0.2 < mx < 4.2 and -0.2 < my < 4.2:
            if any(near_segment(mx, my, seg, 0.16) for seg in MAZE_WALLS):
                colour = wall(x, y)
        # Rounded corners, clear outside them.
        r, cx, cy = 0.1, min(max(x, 0.1), 0.9), min(max(y, 0.1), 0.9)
        if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
            return (0, 0, 0, 0)
        return tuple(colour) + (255,)
    return draw


def polygon_inside(px, py, corners):
    inside = False
    j = len(corners) - 1
    for i in range(len(corners)):
        xi, yi = corners[i]
        xj, yj = corners[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def regular(count, radius, turn):
    return [(0.5 + radius * math.cos(turn + i * 2 * math.pi / count),
             0.5 + radius * math.sin(turn + i * 2 * math.pi / count)) for i in range(count)]


def star(radius, inner):
    corners = []
    for i in range(10):
        r = radius if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / 5
        corners.append((0.5 + r * math.cos(a), 0.5 + r * math.sin(a)))
    return corners


# Each shape answers whether a point lies inside it at a given size (0.5 fills the picture).
SHAPES = [
    lambda x, y, s: (x - 0.5) ** 2 + (y - 0.5) ** 2 < s * s,                    # 0 circle
    lambda x, y, s: abs(x - 0.5) < s * 0.86 and abs(y - 0.5) < s * 0.86,         # 1 square
    lambda x, y, s: abs(x - 0.5) + abs(y - 0.5) < s,                             # 2 diamond
    lambda x, y, s: polygon_inside(x, y, regular(3, s, -math.pi / 2)),           # 3 triangle
    lambda x, y, s: polygon_inside(x, y, regular(6, s, 0)),                      # 4 hexagon
    lambda x, y, s: polygon_inside(x, y, star(s, s * 0.45)),                     # 5 star
]
SHAPE_COLOURS = [0x3FA7F5, 0x5BC46A, 0xF5A623, 0xE8546B, 0x9B6BE8, 0xF2D027]


def marker(shape, filled):
    inside = SHAPES[shape]
    colour = themes.hexc(SHAPE_COLOURS[shape])

    def draw(x, y):
        if not inside(x, y, 0.44):
            return (0, 0, 0, 0)
        if filled:
            # A light edge and a soft highlight at the top left.
            if not inside(x, y, 0.38):
                return (255, 255, 255, 255)
            shine = math.exp(-((x - 0.38) ** 2 + (y - 0.36) ** 2) * 18) * 0.45
            return tuple(themes.mix(colour, (255, 255, 255), shine)) + (255,)
        return (colour + (255,)) if not inside(x, y, 0.3) else (255, 255, 255, 90)
    return draw


AVATARS = [
    # disc, face, feature: 0 plain, 1 cap, 2 glasses, 3 bow, 4 beard, 5 crown, 6 headband, 7 freckles
    (0x4A90D9, 0xF6D1A9), (0xE8546B, 0xE3B38A), (0x5BC46A, 0xF6D1A9), (0xF5A623, 0xC68B62),
    (0x9B6BE8, 0xF0C8A0), (0x2FB2C9, 0x8D5A3B), (0xF26B38, 0xF6D1A9), (0x6B7A8F, 0xE3B38A),
]


def avatar(index):
    disc, face = (themes.hexc(c) for c in AVATARS[index])
    ink = (40, 44, 60)

    def draw(x, y):
        d = (x - 0.5) ** 2 + (y - 0.5) ** 2
        if d > 0.25:
            return (0, 0, 0, 0)
        colour = disc
        if (x - 0.5) ** 2 + ((y - 0.56) / 1.1) ** 2 < 0.28 ** 2:
            colour = face
            for ex in (0.4, 0.6):
                if (x - ex) ** 2 + (y - 0.52) ** 2 < 0.035 ** 2:
                    colour = ink
            if index == 2 and any(abs(math.hypot(x - ex, y - 0.52) - 0.07) < 0.012 for ex in (0.4, 0.6)):
                colour = ink
            smile = math.hypot(x - 0.5, y - 0.6)
            if abs(smile - 0.12) < 0.015 and y > 0.64:
                colour = ink
            if index == 4 and y > 0.66 and abs(smile - 0.12) > 0.02:
                colour = (90, 60, 40)
            if index == 7 and any((x - fx) ** 2 + (y - 0.6) ** 2 < 0.012 ** 2 for fx in (0.36, 0.4, 0.6, 0.64)):
                colour = (190, 110, 70)
        if index == 1 and y < 0.38 and (x - 0.5) ** 2 + ((y - 0.4) / 0.7) ** 2 < 0.27 ** 2:
            colour = (220, 60, 60)
        if index == 3 and themes_bow(x, y):
            colour = (250, 120, 170)
        if index == 5 and 0.2 < y < 0.32 and abs(x - 0.5) < 0.18 and (y - 0.2) > abs(((x - 0.5) * 12) % 2 - 1) * 0.08:
            colour = (245, 200, 40)
        if index == 6 and 0.34 < y < 0.39 and abs(x - 0.5) < 0.27:
            colour = (250, 250, 250)
        # A thin white rim.
        if d > 0.235:
            colour = (255, 255, 255)
        return tuple(colour) + (255,)
    return draw


def themes_bow(x, y):
    return abs(y - 0.3) < 0.06 - abs(x - 0.66) * 0.4 and abs(x - 0.66) < 0.12


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    folder = os.path.join(out, "Customise")
    for theme in range(len(themes.WALLS)):
        themes.write_png(os.path.join(folder, "theme_%d.png" % theme), PREVIEW, PREVIEW, theme_preview(theme))
    for shape in range(len(SHAPES)):
        themes.write_png(os.path.join(folder, "shape_%d_start.png" % shape), MARKER, MARKER, marker(shape, True))
        themes.write_png(os.path.join(folder, "shape_%d_end.png" % shape), MARKER, MARKER, marker(shape, False))
    for index in range(len(AVATARS)):
        themes.write_png(os.path.join(folder, "Avatar_%d.png" % index), AVATAR, AVATAR, avatar(index))


if __name__ == "__main__":
    main()
