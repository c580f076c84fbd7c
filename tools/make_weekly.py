#!/usr/bin/env python3
"""Writes the packaged weekly picture puzzles of weeks 1 and 2: assets/WeeklyLevel/<n>/<n>.xml (the
hexagon puzzle file) and assets/WeeklyLevel/<n>/<n>.png (its picture, drawn here).

The puzzle is a square grid of flat-topped hexagon pieces, every piece visible, cut into fourteen
groups grown from seeded starting pieces; each day of the week reveals two of them.

    python3 tools/make_weekly.py            # writes into assets/WeeklyLevel
    python3 tools/make_weekly.py OUT_DIR
"""

import math
import os
import random
import struct
import sys
import zlib

GRID = 9
GROUPS = 14
DAYS = 7
# The picture covers the grid's W x H board units at half a pixel per unit.
WIDTH = 34 * (3 * GRID + 1) // 2
HEIGHT = 60 * (2 * GRID + 1) // 2


def png(width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x / width, y / height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def landscape(sky_top, sky_low, sun, hills, sea):
    def draw(x, y):
        colour = mix(sky_top, sky_low, y)
        if math.hypot(x - 0.7, y - 0.3) < 0.11:
            colour = sun
        for i, hill in enumerate(hills):
            ridge = 0.55 + 0.08 * i + 0.06 * math.sin(7 * x + 2.1 * i)
            if y > ridge:
                colour = hill
        if y > 0.85:
            colour = mix(sea, (255, 255, 255), 0.15 * (1 + math.sin(40 * x + 25 * y)) / 2)
        return colour

    return draw


PICTURES = {
    1: landscape((40, 90, 180), (250, 190, 120), (255, 235, 120), [(70, 130, 70), (40, 100, 50)], (30, 80, 150)),
    2: landscape((20, 20, 70), (150, 80, 160), (240, 240, 220), [(90, 60, 110), (50, 40, 80)], (20, 40, 90)),
}


def number(v):
    text = repr(float(v))
    return text[:-2] if text.endswith(".0") else text


def vector(x, y):
    return number(x) + "," + number(y)


def piece_centre(k, j, n):
    d = j - n // 2
    level = n // 2 - k
    return 102 * d, 120 * level + (60 if d % 2 == 0 else 0)


def grow_groups(week, n):
    """Every piece gets one of GROUPS groups, grown breadth-first from seeded pieces so each group is
    one connected patch."""
    rng = random.Random(1000 + week)
    cells = [(k, j) for k in range(n) for j in range(n)]
    group = {}
    frontier = []
    for g, cell in enumerate(rng.sample(cells, GROUPS), start=1):
        group[cell] = g
        frontier.append(cell)
    while len(group) < len(cells):
        rng.shuffle(frontier)
        grown = []
        for k, j in frontier:
            for kk, jj in neighbours(k, j, n).values():
                if 0 <= kk < n and 0 <= jj < n and (kk, jj) not in group:
                    group[(kk, jj)] = group[(k, j)]
                    grown.append((kk, jj))
                    break
            else:
                continue
            grown.append((k, j))
        frontier = grown if grown else frontier
    return group


def neighbours(k, j, n):
    """The pieces across each edge: top, bottom, upper-left, lower-left, upper-right, lower-right."""
    raised = (j - n // 2) % 2 == 0
    up_side, low_side = (k - 1, k) if raised else (k, k + 1)
    return {
        "LeftConnect": (k - 1, j),
        "RightConnect": (k + 1, j),
        "TopLeftConnect": (up_side, j - 1),
        "BottomLeftConnect": (low_side, j - 1),
        "TopRightConnect": (up_side, j + 1),
        "BottomRightConnect": (low_side, j + 1),
    }


def puzzle(week, n):
    groups = grow_groups(week, n)

    def group_of(k, j, _n):
        return groups[(k, j)]

    w, h = 34 * (3 * n + 1), 60 * (2 * n + 1)
    a = 68 if n % 2 else 17
    b = 90 if n % 2 else 150
    boxes = {}
    for k in range(n):
        for j in range(n):
            x, y = piece_centre(k, j, n)
            g = group_of(k, j, n)
            lo = boxes.setdefault(g, [x, y, x, y])
            boxes[g] = [min(lo[0], x), min(lo[1], y), max(lo[2], x), max(lo[3], y)]
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<Level>", "  <Level-Main>"]
    for k in range(n):
        for j in range(n):
            x, y = piece_centre(k, j, n)
            g = group_of(k, j, n)
            box = boxes[g]
            attributes = [
                ("BlockId", str(k * n + j + 1)), ("ColorCheck", "false"), ("RowId", str(k)), ("ColId", str(j)),
                ("GroupId", str(g)), ("ObstacleId", "0"), ("IsVisible", "true"),
            ]
            for name, (kk, jj) in neighbours(k, j, n).items():
                inside = 0 <= kk < n and 0 <= jj < n and group_of(kk, jj, n) == g
                attributes.append((name, "false" if inside else "true"))
            cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
            attributes += [
                ("InGroupPosition", vector(x - cx, y - cy)),
                ("GroupSize", vector(box[2] - box[0] + 136, box[3] - box[1] + 120)),
                ("OriginalPosition", vector(x, y)),
                ("MatMainTextureScale", vector(136 / w, 120 / h)),
                ("MatMainTextureOffset", vector((x + w // 2 - a) / w, (y + h // 2 - b) / h)),
            ]
            lines.append("    <BlockData " + " ".join(f'{k_}="{v}"' for k_, v in attributes) + " />")
    lines.append(f"    <GridData>{n},{n},{GROUPS}</GridData>")
    lines.append(f"    <ImagePath>{week}.png</ImagePath>")
    lines.append("    <IsWeeklyLevel>true</IsWeeklyLevel>")
    days = " ".join(f'Day_{d}="{2 * d - 1},{2 * d}"' for d in range(1, DAYS + 1))
    lines.append(f"    <WeeklyLevels {days} />")
    lines += ["  </Level-Main>", "</Level>", ""]
    return "\n".join(lines)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "WeeklyLevel")
    for week, draw in PICTURES.items():
        folder = os.path.join(out, str(week))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, f"{week}.xml"), "w", encoding="utf-8") as f:
            f.write(puzzle(week, GRID))
        with open(os.path.join(folder, f"{week}.png"), "wb") as f:
            f.write(png(WIDTH, HEIGHT, draw))


if __name__ == "__main__":
    main()
