#!/usr/bin/env python3
"""Synthesises the interface sounds and music loops into assets/Sounds/.

Everything is made from sine, triangle and noise voices with simple envelopes, so the output is the
same on every machine (no randomness without a fixed seed, no outside samples). Effects are 16-bit at
22050 Hz; the music loops are 8-bit at 11025 Hz to keep the package small. Each loop is a whole number
of bars so it repeats without a click.

    python3 tools/make_sounds.py            # writes into assets/Sounds next to this script's repo
    python3 tools/make_sounds.py OUT_DIR    # writes elsewhere
"""

import math
import os
import random
import struct
import sys
import wave

EFFECT_RATE = 22050
MUSIC_RATE = 11025
LOOP_BARS = 2


def note(name):
    """Frequency of a note name such as 'A4' or 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


def sine(phase):
    return math.sin(2 * math.pi * phase)


def triangle(phase):
    p = phase % 1.0
    return 4 * p - 1 if p < 0.5 else 3 - 4 * p


def square_soft(phase):
    # A square with its edges rounded off by two harmonics: bright without aliasing at low rates.
    return sine(phase) + sine(3 * phase) / 3 + sine(5 * phase) / 5


def envelope(t, length, attack=0.005, release=0.05):
    if t < 0 or t >= length:
        return 0.0
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (length - t) / release) if release > 0 else 1.0
    return a * r


class Track:
    def __init__(self, seconds, rate):
        self.rate = rate
        self.samples = [0.0] * int(round(seconds * rate))

    def add_tone(self, start, length, freq, volume, voice=sine, attack=0.005, release=0.05,
                 glide_to=None, decay=0.0):
        first = int(start * self.rate)
        count = int(length * self.rate)
        phase = 0.0
        for i in range(count):
            index = first + i
            if index >= len(self.samples):
                break
            t = i / self.rate
            f = freq if glide_to is None else freq + (glide_to - freq) * (t / length)
            phase += f / self.rate
            level = envelope(t, length, attack, release) * math.exp(-decay * t)
            self.samples[index] += volume * level * voice(phase)

    def add_noise(self, start, length, volume, decay, seed, lowpass=0.3):
        rng = random.Random(seed)
        first = int(start * self.rate)
        smooth = 0.0
        for i in range(int(length * self.rate)):
            index = first + i
            if index >= len(self.samples):
                break
            t = i / self.rate
            smooth += lowpass * (rng.uniform(-1, 1) - smooth)
            self.samples[index] += volume * math.exp(-decay * t) * envelope(t, length, 0.001, 0.01) * smooth

    def normalised(self, peak):
        top = max((abs(s) for s in self.samples), default=0.0) or 1.0
        return [s * peak / top for s in self.samples]


def write_wav(path, track, bits, peak=0.8):
    data = track.normalised(peak)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(bits // 8)
        out.setframerate(track.rate)
        if bits == 16:
            frames = b"".join(struct.pack("<h", int(round(s * 32767))) for s in data)
        else:
            frames = bytes(int(round(128 + s * 127)) for s in data)
        out.writeframes(frames)


# ---- effects -----------------------------------------------------------------------------------

def tap():
    t = Track(0.07, EFFECT_RATE)
    t.add_tone(0, 0.07, 1400, 1.0, sine, 0.001, 0.02, glide_to=900, decay=40)
    t.add_noise(0, 0.012, 0.3, 200, seed=1)
    return t


def close():
    t = Track(0.14, EFFECT_RATE)
    t.add_tone(0, 0.06, note("E6"), 0.8, triangle, 0.001, 0.02, decay=20)
    t.add_tone(0.055, 0.085, note("A5"), 0.9, triangle, 0.001, 0.04, decay=18)
    return t


def level_complete():
    # A rising arpeggio that lands on a held major chord.
    t = Track(1.6, MUSIC_RATE)
    for i, name in enumerate(["C5", "E5", "G5", "C6"]):
        t.add_tone(i * 0.1, 0.25, note(name), 0.6, square_soft, 0.005, 0.1, decay=4)
    for name in ["C5", "E5", "G5", "C6"]:
        t.add_tone(0.42, 1.15, note(name), 0.35, triangle, 0.02, 0.6, decay=1.5)
    t.add_tone(0.42, 1.15, note("C3"), 0.5, sine, 0.01, 0.6, decay=1.2)
    return t


def rescue():
    # Tense, then hopeful: a falling minor figure answered by a rising fourth.
    t = Track(1.8, MUSIC_RATE)
    for i, name in enumerate(["A5", "G5", "E5", "C5"]):
        t.add_tone(i * 0.15, 0.2, note(name), 0.5, triangle, 0.005, 0.08, decay=5)
    t.add_tone(0.7, 0.35, note("D5"), 0.55, square_soft, 0.01, 0.1, decay=3)
    t.add_tone(1.05, 0.75, note("G5"), 0.55, square_soft, 0.01, 0.4, decay=2)
    t.add_tone(0.7, 1.1, note("G2"), 0.5, sine, 0.02, 0.5)
    return t


# ---- music loops -------------------------------------------------------------------------------

def music_loop(bpm, chords, melody, lead=triangle, bass_voice=sine, drums=True, seed=7):
    """Bars of 4/4: chords is a list of (root, third, fifth) per bar, melody a list of (beat, length in
    beats, note) over the whole loop."""
    # Two bars keep every loop under 50 KB; the second chord leads back into the first.
    chords = chords[:LOOP_BARS]
    melody = [m for m in melody if m[0] < LOOP_BARS * 4]
    beat = 60.0 / bpm
    bars = len(chords)
    t = Track(bars * 4 * beat, MUSIC_RATE)
    for bar, chord in enumerate(chords):
        start = bar * 4 * beat
        root = note(chord[0]) / 2
        for b in range(4):
            t.add_tone(start + b * beat, beat * 0.9, root, 0.45, bass_voice, 0.01, 0.08, decay=2)
        for name in chord:
            t.add_tone(start, 4 * beat, note(name), 0.12, sine, 0.05, 0.3)
        if drums:
            for b in range(4):
                t.add_noise(start + b * beat, 0.05, 0.35 if b % 2 == 0 else 0.2, 60, seed + bar * 4 + b)
    for at, length, name in melody:
        t.add_tone(at * beat, length * beat * 0.95, note(name), 0.35, lead, 0.01, 0.06, decay=1.5)
    return t


LOOPS = {
    # The menus: calm and open.
    "MainMenuBG": dict(bpm=96, chords=[("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")],
                       melody=[(0, 1, "E5"), (1, 1, "G5"), (2, 2, "C6"), (4, 1, "A5"), (5, 1, "G5"), (6, 2, "E5"),
                               (8, 1, "F5"), (9, 1, "A5"), (10, 2, "C6"), (12, 2, "B5"), (14, 2, "G5")],
                       drums=False),
    # Classic levels: light and steady.
    "GameplayBG0": dict(bpm=110, chords=[("D4", "F#4", "A4"), ("B3", "D4", "F#4"), ("G3", "B3", "D4"), ("A3", "C#4", "E4")],
                        melody=[(0, 0.5, "F#5"), (0.5, 0.5, "A5"), (1, 1, "D6"), (3, 1, "A5"), (4, 1, "B5"),
                                (5, 1, "F#5"), (8, 1, "G5"), (9, 1, "B5"), (10, 2, "D6"), (12, 1, "C#6"), (13, 3, "A5")]),
    # Enemy levels: a minor pulse.
    "GameplayBG1": dict(bpm=124, chords=[("A3", "C4", "E4"), ("F3", "A3", "C4"), ("D4", "F4", "A4"), ("E4", "G#4", "B4")],
                        melody=[(0, 0.5, "A5"), (0.5, 0.5, "C6"), (1, 0.5, "B5"), (1.5, 0.5, "A5"), (2, 2, "E5"),
                                (4, 1, "F5"), (5, 1, "A5"), (6, 2, "C6"), (8, 1, "D6"), (9, 1, "A5"), (10, 2, "F5"),
                                (12, 1, "E5"), (13, 1, "G#5"), (14, 2, "B5")], lead=square_soft),
    # Slippery levels: gliding thirds.
    "GameplayBG2": dict(bpm=100, chords=[("E4", "G#4", "B4"), ("C#4", "E4", "G#4"), ("A3", "C#4", "E4"), ("B3", "D#4", "F#4")],
                        melody=[(0, 2, "G#5"), (2, 2, "B5"), (4, 2, "E6"), (6, 2, "C#6"), (8, 2, "A5"), (10, 2, "C#6"),
                                (12, 2, "D#6"), (14, 2, "B5")], lead=sine),
    # Trap levels: tight and ticking.
    "GameplayBG3": dict(bpm=132, chords=[("G3", "Bb3", "D4"), ("Eb4", "G4", "Bb4"), ("C4", "Eb4", "G4"), ("D4", "F#4", "A4")],
                        melody=[(b * 0.5, 0.5, n) for b, n in enumerate(
                            ["G5", "D5", "Bb5", "D5", "G5", "D5", "A5", "D5", "Bb5", "G5", "Eb6", "G5", "Bb5", "G5", "D6", "G5",
                             "C6", "G5", "Eb6", "G5", "C6", "G5", "Bb5", "G5", "A5", "F#5", "D6", "F#5", "A5", "F#5", "C6", "A5"])],
                        lead=triangle),
    # Bonus levels: bright and quick.
    "GameplayBG4": dict(bpm=140, chords=[("F4", "A4", "C5"), ("G4", "B4", "D5"), ("E4", "G4", "B4"), ("A4", "C5", "E5")],
                        melody=[(0, 0.5, "C6"), (0.5, 0.5, "A5"), (1, 0.5, "F5"), (1.5, 0.5, "A5"), (2, 1, "C6"), (3, 1, "F6"),
                                (4, 0.5, "D6"), (4.5, 0.5, "B5"), (5, 1, "G5"), (6, 2, "D6"), (8, 1, "B5"), (9, 1, "E6"),
                                (10, 2, "G5"), (12, 1, "C6"), (13, 1, "E6"), (14, 2, "A5")], lead=square_soft),
    # Online matches: driving.
    "GameplayBG5": dict(bpm=128, chords=[("E4", "G4", "B4"), ("C4", "E4", "G4"), ("G3", "B3", "D4"), ("D4", "F#4", "A4")],
                        melody=[(0, 1, "E5"), (1, 0.5, "G5"), (1.5, 0.5, "B5"), (2, 2, "E6"), (4, 1, "C6"), (5, 1, "G5"),
                                (6, 2, "E5"), (8, 1, "D5"), (9, 1, "G5"), (10, 2, "B5"), (12, 1, "A5"), (13, 1, "F#5"),
                                (14, 2, "D6")], lead=square_soft),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "Sounds")
    os.makedirs(out_dir, exist_ok=True)
    jobs = [("ButtonTapSound", tap(), 16), ("Close_Button", close(), 16),
            ("LevelCompleteBG", level_complete(), 8), ("RescueSound", rescue(), 8)]
    jobs += [(name, music_loop(**settings), 8) for name, settings in LOOPS.items()]
    total = 0
    for name, track, bits in jobs:
        path = os.path.join(out_dir, name + ".wav")
        write_wav(path, track, bits)
        total += os.path.getsize(path)
        print(f"{path}: {os.path.getsize(path) // 1024} KB")
    print(f"total {total // 1024} KB")


if __name__ == "__main__":
    main()
