#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loops as WAV files.

Every sound is built from a handful of parameters below (waveform, pitch,
envelope, a note list); nothing is recorded or downloaded. The output is
byte-for-byte the same on every run: no clock, no unseeded randomness, and
the noise comes from a fixed linear congruential generator.

    tools/make_sounds.py              # writes into assets/
    tools/make_sounds.py --out DIR    # writes into DIR instead
    tools/make_sounds.py --check      # exit 1 when a file in assets/ differs

Effects and the game's music go in Audio/; the radio's music "bgm1" and
"bgm2" sit at the top of the assets, where the level script plays them by
those names.

Music is 22050 Hz mono 16-bit WAV: a 19.2 s loop is about 850 KB.
"""

import argparse
import math
import os
import struct
import sys

RATE = 22050


class Noise:
    """Deterministic white noise in [-1, 1]."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def wave(kind, phase):
    """One sample of a waveform at phase (in cycles)."""
    p = phase - math.floor(phase)
    if kind == "sine":
        return math.sin(2 * math.pi * p)
    if kind == "square":
        return 1.0 if p < 0.5 else -1.0
    if kind == "triangle":
        return 4 * p - 1 if p < 0.5 else 3 - 4 * p
    if kind == "saw":
        return 2 * p - 1
    raise ValueError(kind)


def envelope(t, length, attack, release):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def tone(buf, start, length, freq, kind="sine", gain=0.5, attack=0.005,
         release=0.05, slide=0.0, vibrato=0.0, wrap=False):
    """Adds a note to buf (a list of floats) at start seconds.

    slide: frequency change in Hz over the note; wrap: a tail past the end
    of buf continues at its start (music loops join without a click).
    """
    n = int(length * RATE)
    first = int(start * RATE)
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq + slide * (t / length)
        if vibrato:
            f *= 1 + 0.006 * math.sin(2 * math.pi * vibrato * t)
        phase += f / RATE
        j = first + i
        if j >= len(buf):
            if not wrap:
                break
            j %= len(buf)
        buf[j] += gain * envelope(t, length, attack, release) * wave(kind, phase)


def noise_burst(buf, start, length, gain, seed, decay=30.0, lowpass=0.3):
    """Adds a decaying, lightly filtered noise burst (drums, rustles)."""
    src = Noise(seed)
    n = int(length * RATE)
    first = int(start * RATE)
    held = 0.0
    for i in range(n):
        j = first + i
        if j >= len(buf):
            j %= len(buf)
        held += lowpass * (src.next() - held)
        buf[j] += gain * math.exp(-decay * i / RATE) * held


def to_wav(samples, ceiling=0.89):
    """16-bit mono WAV; louder material is scaled down to peak at `ceiling`."""
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = ceiling / peak if peak > ceiling else 1.0
    frames = bytearray()
    for s in samples:
        v = int(round(max(-1.0, min(1.0, s * scale)) * 32767))
        frames += struct.pack("<h", v)
    header = b"RIFF" + struct.pack("<I", 36 + len(frames)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    header += b"data" + struct.pack("<I", len(frames))
    return header + bytes(frames)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


# --- sound effects --------------------------------------------------------

def sfx_click():
    b = silence(0.06)
    tone(b, 0, 0.05, 1400, "triangle", 0.6, 0.001, 0.04, slide=-600)
    return b


def sfx_click_soft():
    b = silence(0.08)
    tone(b, 0, 0.07, 700, "sine", 0.5, 0.001, 0.06, slide=-200)
    return b


def sfx_pickup():
    b = silence(0.32)
    for k, f in enumerate((660, 880, 1320)):
        tone(b, k * 0.07, 0.16, f, "triangle", 0.45, 0.003, 0.12)
    return b


def sfx_drop():
    b = silence(0.25)
    tone(b, 0, 0.2, 300, "sine", 0.7, 0.002, 0.17, slide=-180)
    noise_burst(b, 0, 0.08, 0.25, seed=7, decay=60)
    return b


def sfx_wrong():
    b = silence(0.36)
    tone(b, 0, 0.14, 220, "square", 0.25, 0.002, 0.04)
    tone(b, 0.17, 0.18, 165, "square", 0.25, 0.002, 0.08)
    return b


def sfx_beep():
    b = silence(0.1)
    tone(b, 0, 0.09, 1046.5, "square", 0.2, 0.002, 0.03)
    return b


def sfx_beep_ok():
    b = silence(0.3)
    tone(b, 0, 0.1, 1046.5, "square", 0.2, 0.002, 0.03)
    tone(b, 0.12, 0.16, 1568, "square", 0.2, 0.002, 0.06)
    return b


def sfx_door():
    b = silence(0.7)
    tone(b, 0, 0.6, 95, "saw", 0.35, 0.02, 0.3, slide=40, vibrato=9)
    noise_burst(b, 0.45, 0.2, 0.5, seed=11, decay=25, lowpass=0.15)
    return b


def sfx_drawer():
    b = silence(0.4)
    noise_burst(b, 0, 0.35, 0.6, seed=23, decay=8, lowpass=0.08)
    tone(b, 0.3, 0.08, 180, "sine", 0.5, 0.002, 0.06)
    return b


def sfx_hit():
    b = silence(0.3)
    tone(b, 0, 0.25, 140, "sine", 0.8, 0.001, 0.2, slide=-90)
    noise_burst(b, 0, 0.15, 0.6, seed=5, decay=35)
    return b


def sfx_combine():
    b = silence(0.5)
    for k, f in enumerate((523.25, 659.25, 783.99, 1046.5)):
        tone(b, k * 0.06, 0.3, f, "sine", 0.35, 0.003, 0.25)
    return b


def sfx_win():
    b = silence(1.3)
    notes = [(0, 523.25), (0.12, 659.25), (0.24, 783.99), (0.36, 1046.5)]
    for t, f in notes:
        tone(b, t, 0.2, f, "triangle", 0.4, 0.003, 0.1)
    for f in (523.25, 659.25, 783.99, 1046.5):
        tone(b, 0.5, 0.75, f, "triangle", 0.22, 0.01, 0.5)
    return b


def sfx_lose():
    b = silence(1.2)
    for k, f in enumerate((392.0, 369.99, 349.23)):
        tone(b, k * 0.25, 0.24, f, "square", 0.2, 0.005, 0.08)
    tone(b, 0.75, 0.45, 329.63, "square", 0.2, 0.005, 0.35, vibrato=6)
    return b


def sfx_hum():
    """A computer's fan: a low loop that joins without a click."""
    b = silence(1.0)
    tone(b, 0, 1.0, 120, "sine", 0.3, 0.0001, 0.0001, wrap=True)
    tone(b, 0, 1.0, 240, "triangle", 0.08, 0.0001, 0.0001, wrap=True)
    return b


def sfx_train():
    """Wheels on rails: two knocks a beat, looping."""
    b = silence(1.2)
    for t in (0.0, 0.15, 0.6, 0.75):
        noise_burst(b, t, 0.12, 0.5, seed=int(t * 100) + 41, decay=40, lowpass=0.12)
        tone(b, t, 0.1, 70, "sine", 0.4, 0.002, 0.08, wrap=True)
    return b


def sfx_alarm():
    b = silence(1.0)
    tone(b, 0, 0.5, 880, "square", 0.18, 0.01, 0.02, slide=-220, wrap=True)
    tone(b, 0.5, 0.5, 880, "square", 0.18, 0.01, 0.02, slide=-220, wrap=True)
    return b


def sfx_chime():
    """The music box's tune."""
    b = silence(1.4)
    for k, f in enumerate((1046.5, 1318.5, 1568, 1318.5, 1760, 1568)):
        tone(b, k * 0.18, 0.5, f, "sine", 0.3, 0.002, 0.45)
    return b


EFFECTS = {
    "click": sfx_click, "click_soft": sfx_click_soft, "pickup": sfx_pickup,
    "drop": sfx_drop, "wrong": sfx_wrong, "beep": sfx_beep,
    "beep_ok": sfx_beep_ok, "door": sfx_door, "drawer": sfx_drawer,
    "hit": sfx_hit, "combine": sfx_combine, "win": sfx_win, "lose": sfx_lose,
    "hum": sfx_hum, "train": sfx_train, "alarm": sfx_alarm, "chime": sfx_chime,
}

# --- music ----------------------------------------------------------------

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def freq(name):
    """'A4', 'C#5', 'Bb3' to Hz."""
    step = NOTE[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        step += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        step -= 1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + step
    return 440.0 * 2 ** ((midi - 69) / 12)


def music(tempo, chords, melody, lead="triangle", bass="sine", drums=True, seed=1):
    """A loop: one bar per chord (4 beats), melody as (beat, length, note)."""
    beat = 60.0 / tempo
    bars = len(chords)
    buf = silence(bars * 4 * beat)
    for bar, chord in enumerate(chords):
        t0 = bar * 4 * beat
        root = chord[0]
        for k in range(4):
            tone(buf, t0 + k * beat, beat * 0.9, freq(root) / 2, bass, 0.32, 0.01, 0.2, wrap=True)
        for k in range(8):
            note = chord[k % len(chord)]
            tone(buf, t0 + k * beat / 2, beat * 0.45, freq(note), "sine", 0.08, 0.005, 0.15, wrap=True)
        if drums:
            for k in range(4):
                noise_burst(buf, t0 + k * beat, 0.05, 0.18 if k % 2 else 0.1,
                            seed=seed + bar * 4 + k, decay=70, lowpass=0.5)
            tone(buf, t0, 0.12, 110, "sine", 0.35, 0.001, 0.1, slide=-60, wrap=True)
            tone(buf, t0 + 2 * beat, 0.12, 110, "sine", 0.3, 0.001, 0.1, slide=-60, wrap=True)
    for start, length, note in melody:
        tone(buf, start * beat, length * beat * 0.95, freq(note), lead, 0.22, 0.01,
             min(0.12, length * beat * 0.5), vibrato=5, wrap=True)
    return buf


def music_main():
    """Calm title loop in C major, 96 bpm, 8 bars."""
    chords = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"],
              ["C4", "E4", "G4"], ["E3", "G3", "B3"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
    line = ["E5", "G5", "C6", "G5", "A5", "E5", "C5", "E5", "F5", "A5", "C6", "A5", "G5", "D5", "B4", "D5",
            "E5", "G5", "E5", "C5", "B4", "E5", "G5", "B5", "A5", "F5", "C5", "F5", "D5", "G5", "B4", "G4"]
    melody = [(k, 1, n) for k, n in enumerate(line)]
    return music(96, chords, melody, seed=3)


def music_bgm1():
    """Light loop in G major, 112 bpm."""
    chords = [["G3", "B3", "D4"], ["E3", "G3", "B3"], ["C4", "E4", "G4"], ["D4", "F#4", "A4"]] * 2
    line = [(0, 1.5, "B4"), (1.5, 0.5, "D5"), (2, 2, "G5"), (4, 1, "E5"), (5, 1, "D5"), (6, 2, "B4"),
            (8, 1.5, "C5"), (9.5, 0.5, "E5"), (10, 2, "G5"), (12, 1, "F#5"), (13, 1, "E5"), (14, 2, "D5"),
            (16, 1.5, "B4"), (17.5, 0.5, "D5"), (18, 2, "G5"), (20, 1, "B5"), (21, 1, "A5"), (22, 2, "G5"),
            (24, 1, "E5"), (25, 1, "G5"), (26, 1, "E5"), (27, 1, "C5"), (28, 2, "D5"), (30, 2, "A4")]
    return music(112, chords, line, lead="square", seed=17)


def music_bgm2():
    """Tense loop in A minor, 132 bpm, for the timed levels."""
    chords = [["A3", "C4", "E4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["E3", "G#3", "B3"]] * 2
    line = []
    pattern = ["A4", "C5", "E5", "C5", "A4", "E5", "D5", "C5"]
    for bar in range(8):
        shift = {2: ["F4", "A4", "C5", "A4", "F4", "C5", "B4", "A4"],
                 3: ["E4", "G#4", "B4", "G#4", "E4", "B4", "D5", "B4"]}.get(bar % 4, pattern)
        for k, n in enumerate(shift):
            line.append((bar * 4 + k * 0.5, 0.5, n))
    return music(132, chords, line, lead="saw", seed=29)


MUSIC = {"Audio/S126bj000": music_main, "bgm1": music_bgm1, "bgm2": music_bgm2}


def build_all():
    out = {}
    for name, make in EFFECTS.items():
        out["Audio/" + name + ".wav"] = to_wav(make())
    for name, make in MUSIC.items():
        # Music sits under the effects.
        out[name + ".wav"] = to_wav(make(), ceiling=0.6)
    return out


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=root, help="folder to write into")
    parser.add_argument("--check", action="store_true",
                        help="compare with the files in --out instead of writing")
    args = parser.parse_args()
    files = build_all()
    if args.check:
        differ = []
        for name, data in files.items():
            path = os.path.join(args.out, name)
            try:
                with open(path, "rb") as f:
                    if f.read() != data:
                        differ.append(name)
            except OSError:
                differ.append(name)
        for name in differ:
            print(f"make_sounds: {name} differs from what the script makes", file=sys.stderr)
        return 1 if differ else 0
    for name, data in files.items():
        path = os.path.join(args.out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    print(f"make_sounds: wrote {len(files)} files to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
