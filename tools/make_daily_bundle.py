#!/usr/bin/env python3
"""Writes the daily challenge's picture bundle, assets/StreamingAssets/dailychallange: a zip archive
whose entries are the bundle's assets ("Assets/DailyChallange/<n>/daily_<n>.png"), each picture drawn
here. Entries carry a fixed time stamp, so the bundle is the same file on every run.

    python3 tools/make_daily_bundle.py            # writes assets/StreamingAssets/dailychallange
    python3 tools/make_daily_bundle.py OUT_FILE
"""

import os
import sys
import zipfile

sys.path.insert(0, os.path.dirname(__file__))
from make_weekly import landscape, png  # noqa: E402

SIZE = 128
PICTURES = {
    1: landscape((30, 120, 200), (250, 220, 150), (255, 200, 80), [(60, 150, 90), (30, 110, 60)], (20, 90, 160)),
    2: landscape((200, 90, 60), (250, 200, 140), (255, 250, 200), [(140, 80, 50), (90, 50, 40)], (60, 60, 120)),
    3: landscape((10, 40, 60), (60, 140, 150), (230, 240, 255), [(40, 90, 90), (20, 60, 60)], (10, 50, 80)),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "assets", "StreamingAssets", "dailychallange")
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with zipfile.ZipFile(out, "w", zipfile.ZIP_STORED) as bundle:
        for day, draw in PICTURES.items():
            entry = zipfile.ZipInfo(f"Assets/DailyChallange/{day}/daily_{day}.png", date_time=(2026, 1, 1, 0, 0, 0))
            bundle.writestr(entry, png(SIZE, SIZE, draw))


if __name__ == "__main__":
    main()
