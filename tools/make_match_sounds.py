#!/usr/bin/env python3
"""Synthesises the two-player match sounds into assets/Sounds/Match/.

The same voices and envelopes as tools/make_sounds.py (sine, triangle, soft square and noise), so the
output is the same on every machine. Every file is 8-bit to keep the package small: the short cues at
22050 Hz, the jingles at 11025 Hz.

    python3 tools/make_match_sounds.py            # writes into assets/Sounds/Match
    python3 tools/make_match_sounds.py OUT_DIR    # writes elsewhere
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sounds import EFFECT_RATE, MUSIC_RATE, Track, note, sine, square_soft, triangle, write_wav  # noqa: E402


def blip(freq, length=0.09, voice=sine, glide=None, volume=1.0):
    t = Track(length, EFFECT_RATE)
    t.add_tone(0, length, freq, volume, voice, 0.002, 0.03, glide_to=glide, decay=18)
    return t


def arpeggio(names, step, hold, voice=square_soft, rate=MUSIC_RATE, tail=0.4, chord=True, bass=None):
    length = step * len(names) + hold + tail
    t = Track(length, rate)
    for i, name in enumerate(names):
        t.add_tone(i * step, step * 2.2, note(name), 0.55, voice, 0.004, 0.08, decay=4)
    if chord:
        for name in names[-3:]:
            t.add_tone(step * len(names), hold, note(name), 0.3, triangle, 0.02, hold * 0.6, decay=1.6)
    if bass:
        t.add_tone(step * len(names), hold, note(bass), 0.45, sine, 0.01, hold * 0.6, decay=1.2)
    return t


# ---- the board ---------------------------------------------------------------------------------

def count_tick():
    return blip(note("A5"), 0.11, triangle)


def count_ready():
    t = Track(0.45, EFFECT_RATE)
    t.add_tone(0, 0.12, note("E6"), 0.7, triangle, 0.002, 0.03, decay=10)
    t.add_tone(0.1, 0.35, note("A6"), 0.9, square_soft, 0.003, 0.2, decay=6)
    return t


def rush_tick():
    t = blip(1200, 0.06, sine, glide=900)
    t.add_noise(0, 0.01, 0.25, 300, seed=3)
    return t


def rush_zero():
    t = Track(0.5, EFFECT_RATE)
    t.add_tone(0, 0.5, note("C5"), 0.8, square_soft, 0.003, 0.25, decay=5)
    t.add_tone(0, 0.5, note("G5"), 0.5, triangle, 0.003, 0.25, decay=5)
    return t


def you_win():
    return arpeggio(["C5", "E5", "G5", "C6", "E6"], 0.08, 0.7, bass="C3")


def opponent_wins():
    t = Track(1.2, MUSIC_RATE)
    for i, name in enumerate(["G4", "F#4", "F4"]):
        t.add_tone(i * 0.18, 0.22, note(name), 0.6, triangle, 0.005, 0.08, decay=4)
    t.add_tone(0.54, 0.6, note("E4"), 0.6, square_soft, 0.01, 0.4, glide_to=note("D#4"), decay=2)
    t.add_tone(0.54, 0.6, note("E2"), 0.5, sine, 0.01, 0.4)
    return t


# ---- matchmaking -------------------------------------------------------------------------------

def search_loop():
    # One bar of a soft radar ping: it repeats while the search runs.
    t = Track(1.0, EFFECT_RATE)
    t.add_tone(0, 0.25, note("E6"), 0.5, sine, 0.002, 0.2, decay=12)
    t.add_tone(0.5, 0.2, note("B5"), 0.3, sine, 0.002, 0.15, decay=14)
    return t


def life_spent():
    t = Track(0.5, EFFECT_RATE)
    t.add_tone(0, 0.45, note("A5"), 0.7, triangle, 0.005, 0.2, glide_to=note("A4"), decay=4)
    t.add_noise(0, 0.2, 0.15, 20, seed=5, lowpass=0.1)
    return t


def found_ding():
    t = Track(0.9, EFFECT_RATE)
    t.add_tone(0, 0.9, note("E6"), 0.7, sine, 0.001, 0.6, decay=4)
    t.add_tone(0, 0.9, note("B6"), 0.3, sine, 0.001, 0.6, decay=5)
    return t


def player_stand():
    t = Track(0.3, EFFECT_RATE)
    t.add_tone(0, 0.3, 180, 0.9, sine, 0.001, 0.2, glide_to=70, decay=10)
    t.add_noise(0, 0.08, 0.4, 60, seed=9, lowpass=0.15)
    return t


def versus():
    t = Track(0.7, EFFECT_RATE)
    t.add_tone(0, 0.12, note("D5"), 0.6, square_soft, 0.002, 0.05, decay=8)
    t.add_tone(0.12, 0.55, note("A5"), 0.8, square_soft, 0.002, 0.35, decay=4)
    t.add_tone(0.12, 0.55, note("D3"), 0.6, sine, 0.002, 0.35, decay=3)
    t.add_noise(0.12, 0.15, 0.3, 25, seed=11)
    return t


# ---- winner screen and rounds ------------------------------------------------------------------

def winner_jingle():
    return arpeggio(["G4", "C5", "E5", "G5", "C6", "E6"], 0.09, 1.0, bass="C3")


def loser_jingle():
    t = Track(1.6, MUSIC_RATE)
    for i, name in enumerate(["E5", "D5", "C5", "A4"]):
        t.add_tone(i * 0.2, 0.26, note(name), 0.55, triangle, 0.005, 0.1, decay=3)
    for name in ["A3", "C4", "E4"]:
        t.add_tone(0.8, 0.75, note(name), 0.3, triangle, 0.02, 0.5, decay=1.5)
    return t


def bubble():
    return blip(500, 0.12, sine, glide=1100, volume=0.9)


def round_transition():
    t = Track(0.6, EFFECT_RATE)
    t.add_noise(0, 0.6, 0.5, 4, seed=13, lowpass=0.05)
    t.add_tone(0, 0.6, 300, 0.4, sine, 0.1, 0.3, glide_to=900)
    return t


def next_round():
    return arpeggio(["C5", "G5", "C6"], 0.1, 0.3, voice=triangle, rate=EFFECT_RATE, tail=0.2, chord=False)


def score_count():
    return blip(note("C6"), 0.05, square_soft, volume=0.6)


def round_lost():
    t = Track(0.8, EFFECT_RATE)
    t.add_tone(0, 0.3, note("D5"), 0.6, triangle, 0.003, 0.1, decay=4)
    t.add_tone(0.28, 0.5, note("A4"), 0.7, triangle, 0.003, 0.3, glide_to=note("G#4"), decay=3)
    return t


def coin_collect():
    t = Track(0.5, EFFECT_RATE)
    for i, name in enumerate(["B5", "E6", "B5", "E6"]):
        t.add_tone(i * 0.07, 0.12, note(name), 0.6, square_soft, 0.001, 0.05, decay=14)
    return t


# ---- emoji: one short voice each, so a face is known by its sound ------------------------------

def emoji(kind):
    t = Track(0.5, EFFECT_RATE)
    if kind == "laughing":
        for i in range(4):
            t.add_tone(i * 0.1, 0.08, note("G5") * (1 - 0.04 * i), 0.6, triangle, 0.003, 0.03, decay=10)
    elif kind == "cool":
        t.add_tone(0, 0.4, note("D5"), 0.6, square_soft, 0.01, 0.2, glide_to=note("A5"), decay=3)
    elif kind == "angry":
        t.add_tone(0, 0.35, 160, 0.8, square_soft, 0.003, 0.1, glide_to=120, decay=3)
        t.add_noise(0, 0.3, 0.3, 8, seed=17, lowpass=0.2)
    elif kind == "teasing":
        for i, name in enumerate(["E6", "C6", "E6"]):
            t.add_tone(i * 0.12, 0.1, note(name), 0.6, sine, 0.003, 0.04, decay=8)
    elif kind == "crying":
        t.add_tone(0, 0.5, note("E5"), 0.6, triangle, 0.02, 0.2, glide_to=note("B4"), decay=2)
    elif kind == "like":
        t.add_tone(0, 0.08, note("C6"), 0.6, sine, 0.002, 0.03, decay=10)
        t.add_tone(0.09, 0.2, note("G6"), 0.6, sine, 0.002, 0.1, decay=8)
    elif kind == "love":
        t.add_tone(0, 0.45, note("A5"), 0.6, sine, 0.03, 0.2, glide_to=note("E6"), decay=2)
    elif kind == "victory":
        for i, name in enumerate(["C6", "E6", "G6"]):
            t.add_tone(i * 0.08, 0.15, note(name), 0.55, square_soft, 0.002, 0.06, decay=8)
    elif kind == "rich":
        for i in range(5):
            t.add_tone(i * 0.06, 0.08, note("A6") if i % 2 else note("E6"), 0.5, square_soft, 0.001, 0.04, decay=14)
    elif kind == "boss":
        t.add_tone(0, 0.4, note("C3"), 0.9, square_soft, 0.005, 0.2, decay=3)
        t.add_tone(0, 0.4, note("G3"), 0.5, square_soft, 0.005, 0.2, decay=3)
    elif kind == "champagne":
        t.add_noise(0, 0.05, 0.9, 60, seed=19, lowpass=0.5)
        t.add_noise(0.05, 0.4, 0.3, 5, seed=23, lowpass=0.7)
    elif kind == "cheers":
        t.add_tone(0, 0.45, note("C7"), 0.6, sine, 0.001, 0.35, decay=6)
        t.add_tone(0.03, 0.42, note("E7"), 0.4, sine, 0.001, 0.3, decay=7)
    return t


EMOJI = [(1, "laughing"), (2, "cool"), (3, "angry"), (4, "teasing"), (5, "crying"), (7, "like"), (8, "love"),
         (11, "victory"), (12, "rich"), (13, "boss"), (14, "champagne"), (15, "cheers")]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "Sounds", "Match")
    os.makedirs(out_dir, exist_ok=True)
    jobs = [("Select_Difficulty_Swap_Sound", count_tick(), 8), ("Ready_Sound", count_ready(), 8),
            ("TimerSound", rush_tick(), 8), ("ZeroSound", rush_zero(), 8),
            ("youwinsound", you_win(), 8), ("oppwinsound", opponent_wins(), 8),
            ("find_opponent_Counter", search_loop(), 8), ("Energy_bar", life_spent(), 8),
            ("find_opponent_Ding", found_ding(), 8), ("Player_Stand", player_stand(), 8), ("VS", versus(), 8),
            ("Level_Complete_Multiplayer", winner_jingle(), 8), ("Level_Complete_Lost", loser_jingle(), 8),
            ("Chat_sound", bubble(), 8), ("level_change_transition", round_transition(), 8),
            ("NextLevel_Sound", next_round(), 8), ("ScoreCountSound", score_count(), 8),
            ("levellostSound", round_lost(), 8), ("CoinCollectSound", coin_collect(), 8)]
    jobs += [(f"Emoji_{number}", emoji(kind), 8) for number, kind in EMOJI]
    total = 0
    for name, track, bits in jobs:
        path = os.path.join(out_dir, name + ".wav")
        write_wav(path, track, bits)
        total += os.path.getsize(path)
    print(f"{len(jobs)} sounds, {total // 1024} KB in {out_dir}")


if __name__ == "__main__":
    main()
