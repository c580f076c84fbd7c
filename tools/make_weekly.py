#!/usr/bin/env python3
"""Makes the packaged weekly picture puzzles of weeks 1 and 2 with the puzzle editor's own steps: draws
each week's picture here, then has `mazetool weekly make` build the 9 x 9 board over it, cut it into
fourteen groups from a fixed seed and spread them over the seven days, two a day. It writes
assets/WeeklyLevel/<n>/<n>.xml (the puzzle file) and assets/WeeklyLevel/<n>/<n>.png (the picture
resized to the board).

    python3 tools/make_weekly.py MAZETOOL            # writes into assets/WeeklyLevel
    python3 tools/make_weekly.py MAZETOOL OUT_DIR

MAZETOOL is the built tool, e.g. build/tools/mazetool.
"""

import math
import os
import struct
import subprocess
import sys
import tempfile
import zlib

GRID = 9
GROUPS = 14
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


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    mazetool = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "assets", "WeeklyLevel")
    with tempfile.TemporaryDirectory() as work:
        for week, draw in PICTURES.items():
            drawn = os.path.join(work, f"{week}.png")
            with open(drawn, "wb") as f:
                f.write(png(WIDTH, HEIGHT, draw))
            folder = os.path.join(out, str(week))
            subprocess.run([mazetool, "weekly", "make", "--picture", drawn, "--out", folder, "--week", str(week),
                            "--size", str(GRID), "--groups", str(GROUPS), "--seed", str(1000 * week + 1)], check=True)


if __name__ == "__main__":
    main()
