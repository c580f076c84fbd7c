#!/usr/bin/env python3
"""Draws the packaged house-ad icons into assets/Icons/<name>.png and writes the packaged catalogue
assets/DataFiles/SpotAd_LocalDetails.csv that names them.

Each icon is a rounded square in the app's colour with a small maze motif of its own: a few corridor
bars laid out from the app's seed, so the icons read as a family but differ at a glance.

    python3 tools/make_house_icons.py            # writes into assets/
    python3 tools/make_house_icons.py OUT_DIR
"""

import os
import random
import struct
import sys
import zlib

SIZE = 128
SAMPLES = 3

# GameId, title, icon file, package id, type, colour (top), colour (bottom)
APPS = [
    ("MAZEBOX", "Maze Box", "mazebox.png", "com.corridors.mazebox", "GAME", (52, 120, 220), (20, 60, 140)),
    ("TILES", "Tile Trails", "tiles.png", "com.corridors.tiles", "GAME", (240, 150, 40), (190, 80, 20)),
    ("KIDSMAZE", "Little Corridors", "kidsmaze.png", "com.corridors.kids", "KIDS", (90, 200, 110), (30, 130, 60)),
    ("LANTERN", "Lantern Paths", "lantern.png", "com.corridors.lantern", "GAME", (150, 80, 200), (80, 30, 130)),
]
CAMPAIGN = "CORRIDORSAPP"


def inside_rounded(x, y, radius):
    cx = min(max(x, radius), 1 - radius)
    cy = min(max(y, radius), 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def bars_for(seed):
    rng = random.Random(seed)
    bars = []
    for row in range(4):
        y = 0.22 + row * 0.19
        start = rng.choice([0.2, 0.3, 0.4])
        end = rng.choice([0.6, 0.7, 0.8])
        bars.append((start, y - 0.035, end, y + 0.035))
        x = rng.choice([start, end])
        if row < 3:
            bars.append((x - 0.035, y, x + 0.035, y + 0.19))
    return bars


def draw_icon(top, bottom, seed):
    bars = bars_for(seed)
    pixels = bytearray()
    for py in range(SIZE):
        pixels.append(0)  # filter byte
        for px in range(SIZE):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / SIZE
                    y = (py + (sy + 0.5) / SAMPLES) / SIZE
                    if not inside_rounded(x, y, 0.18):
                        continue
                    colour = tuple(t + (bt - t) * y for t, bt in zip(top, bottom))
                    if any(x0 <= x <= x1 and y0 <= y <= y1 for x0, y0, x1, y1 in bars):
                        colour = (250, 250, 245)
                    r += colour[0]
                    g += colour[1]
                    b += colour[2]
                    a += 255
            n = SAMPLES * SAMPLES
            pixels += bytes((int(r / n), int(g / n), int(b / n), int(a / n)))
    return bytes(pixels)


def write_png(path, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) +
                  chunk(b"IEND", b""))


def catalogue():
    lines = ["GameId,GameName,IconName,BannerName,IOSAppId,WindowAppId,PackageName,Plateform,GameType,"
             "ReferalShuffix,,,,,,,UpdateDateAndTime"]
    for game_id, title, icon, package, kind, _, _ in APPS:
        banner = icon.replace(".png", "_banner.png")
        lines.append(",".join([game_id, title, icon, banner, "", "", package, "GOOGLE", kind, CAMPAIGN,
                               "", "", "", "", "", "", "2026-12-01 00:00:00"]))
    return "\n".join(lines) + "\n"


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    icons = os.path.join(root, "Icons")
    os.makedirs(icons, exist_ok=True)
    for index, (_, _, icon, _, _, top, bottom) in enumerate(APPS):
        write_png(os.path.join(icons, icon), draw_icon(top, bottom, index + 7))
    data = os.path.join(root, "DataFiles")
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, "SpotAd_LocalDetails.csv"), "w", newline="\n") as out:
        out.write(catalogue())


if __name__ == "__main__":
    main()
