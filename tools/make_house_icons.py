#!/usr/bin/env python3
"""Draws the packaged house-ad icons into assets/Icons/<name>.png and their wide banners into
assets/Banners/<name>_banner.png, and writes the packaged catalogue
assets/DataFiles/SpotAd_LocalDetails.csv that names them.

Each icon is a rounded square in the app's colour with a small maze motif of its own: a few corridor
bars laid out from the app's seed, so the icons read as a family but differ at a glance. A banner is a
wide card in the same colours: the icon's motif on a paper tile at the left, and faint corridors
running off to the right, where the game writes the app's name.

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


BANNER_W, BANNER_H = 800, 288
BANNER_SAMPLES = 2


def banner_corridors(seed):
    rng = random.Random(seed * 31 + 5)
    bars = []
    for row in range(5):
        y = 0.12 + row * 0.19
        x = 0.36 + rng.random() * 0.08
        while x < 0.98:
            length = 0.06 + rng.random() * 0.14
            bars.append((x, y - 0.012, min(x + length, 0.98), y + 0.012))
            if row < 4 and rng.random() < 0.5:
                bars.append((x + length - 0.004, y, x + length + 0.004, y + 0.19))
            x += length + 0.03 + rng.random() * 0.05
    return bars


def draw_banner(top, bottom, seed):
    aspect = BANNER_W / BANNER_H
    tile = (0.05, 0.14, 0.05 + 0.72 / aspect, 0.86)  # a square paper tile at the left
    motif = bars_for(seed)
    corridors = banner_corridors(seed)
    pixels = bytearray()
    for py in range(BANNER_H):
        pixels.append(0)
        for px in range(BANNER_W):
            r = g = b = a = 0.0
            for sy in range(BANNER_SAMPLES):
                for sx in range(BANNER_SAMPLES):
                    x = (px + (sx + 0.5) / BANNER_SAMPLES) / BANNER_W
                    y = (py + (sy + 0.5) / BANNER_SAMPLES) / BANNER_H
                    # rounded corners, measured in the banner's own proportions
                    cx = min(max(x * aspect, 0.12), aspect - 0.12)
                    cy = min(max(y, 0.12), 0.88)
                    if (x * aspect - cx) ** 2 + (y - cy) ** 2 > 0.12 ** 2:
                        continue
                    colour = tuple(t + (bt - t) * y for t, bt in zip(top, bottom))
                    if any(x0 <= x <= x1 and y0 <= y <= y1 for x0, y0, x1, y1 in corridors):
                        colour = tuple(c + (255 - c) * 0.18 for c in colour)
                    if tile[0] <= x <= tile[2] and tile[1] <= y <= tile[3]:
                        u = (x - tile[0]) / (tile[2] - tile[0])
                        v = (y - tile[1]) / (tile[3] - tile[1])
                        if inside_rounded(u, v, 0.2):
                            colour = (250, 248, 242)
                            if any(x0 <= u <= x1 and y0 <= v <= y1 for x0, y0, x1, y1 in motif):
                                colour = tuple(t + (bt - t) * v for t, bt in zip(top, bottom))
                    r += colour[0]
                    g += colour[1]
                    b += colour[2]
                    a += 255
            n = BANNER_SAMPLES * BANNER_SAMPLES
            pixels += bytes((int(r / n), int(g / n), int(b / n), int(a / n)))
    return bytes(pixels)


def write_png(path, pixels, width=SIZE, height=SIZE):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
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
    banners = os.path.join(root, "Banners")
    os.makedirs(banners, exist_ok=True)
    for index, (_, _, icon, _, _, top, bottom) in enumerate(APPS):
        write_png(os.path.join(banners, icon.replace(".png", "_banner.png")),
                  draw_banner(top, bottom, index + 7), BANNER_W, BANNER_H)
    data = os.path.join(root, "DataFiles")
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, "SpotAd_LocalDetails.csv"), "w", newline="\n") as out:
        out.write(catalogue())


if __name__ == "__main__":
    main()
