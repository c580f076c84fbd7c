#!/usr/bin/env python3
"""Draws the packaged share picture assets/Images/NativeShare/DefaultShareBanner.png: the picture the
share sheet attaches when the game keeps no share pictures of its own.

A night-blue board with a maze of gold walls carved from a fixed seed, the way from the start cell
(green) to the end cell (red) lit along its corridors.

    python3 tools/make_share_banner.py            # writes into assets/
    python3 tools/make_share_banner.py OUT_DIR
"""

import os
import random
import struct
import sys
import zlib

WIDTH, HEIGHT = 1200, 630
CELL = 70
COLS, ROWS = 15, 7
LEFT = (WIDTH - COLS * CELL) // 2
TOP = (HEIGHT - ROWS * CELL) // 2
WALL = 8


def maze(seed):
    """A perfect maze by depth-first carving; returns the set of open passages between cells."""
    rng = random.Random(seed)
    seen = {(0, 0)}
    stack = [(0, 0)]
    passages = set()
    while stack:
        x, y = stack[-1]
        options = [(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
                   if 0 <= x + dx < COLS and 0 <= y + dy < ROWS and (x + dx, y + dy) not in seen]
        if not options:
            stack.pop()
            continue
        nxt = rng.choice(options)
        passages.add(frozenset(((x, y), nxt)))
        seen.add(nxt)
        stack.append(nxt)
    return passages


def solve(passages, start, end):
    previous = {start: None}
    queue = [start]
    while queue:
        cell = queue.pop(0)
        if cell == end:
            break
        x, y = cell
        for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if n not in previous and frozenset((cell, n)) in passages:
                previous[n] = cell
                queue.append(n)
    path, cell = [], end
    while cell is not None:
        path.append(cell)
        cell = previous[cell]
    return set(path)


def draw():
    passages = maze(20261228)
    start, end = (0, 0), (COLS - 1, ROWS - 1)
    trail = solve(passages, start, end)
    rows = bytearray()
    for py in range(HEIGHT):
        rows.append(0)
        for px in range(WIDTH):
            t = py / HEIGHT
            r, g, b = 24 + 30 * t, 30 + 10 * t, 70 + 60 * t
            gx, gy = px - LEFT, py - TOP
            if 0 <= gx < COLS * CELL and 0 <= gy < ROWS * CELL:
                cx, cy = gx // CELL, gy // CELL
                ox, oy = gx % CELL, gy % CELL
                if (cx, cy) in trail:
                    r, g, b = 60 + 40 * t, 110, 170
                wall = False
                if ox < WALL and not (cx > 0 and frozenset(((cx, cy), (cx - 1, cy))) in passages):
                    wall = True
                if oy < WALL and not (cy > 0 and frozenset(((cx, cy), (cx, cy - 1))) in passages):
                    wall = True
                if ox < WALL and oy < WALL:
                    wall = True
                if wall:
                    r, g, b = 250, 205, 95
            if gx >= COLS * CELL and gx < COLS * CELL + WALL and 0 <= gy < ROWS * CELL + WALL:
                r, g, b = 250, 205, 95
            if gy >= ROWS * CELL and gy < ROWS * CELL + WALL and 0 <= gx < COLS * CELL + WALL:
                r, g, b = 250, 205, 95
            for (cx, cy), colour, radius in (((start[0], start[1]), (120, 230, 140), 22),
                                              ((end[0], end[1]), (250, 110, 90), 22)):
                dx = px - (LEFT + cx * CELL + CELL / 2 + WALL / 2)
                dy = py - (TOP + cy * CELL + CELL / 2 + WALL / 2)
                if dx * dx + dy * dy <= radius * radius:
                    r, g, b = colour
            rows += bytes((int(r), int(g), int(b), 255))
    return rows


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    folder = os.path.join(root, "Images", "NativeShare")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "DefaultShareBanner.png"), "wb") as out:
        out.write(png(WIDTH, HEIGHT, draw()))


if __name__ == "__main__":
    main()
