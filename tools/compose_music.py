#!/usr/bin/env python3
"""Writes the game's music scores (content/audio/music/*.json) for the synthesiser.

Each track is written here as chords per bar and a hand-written melody; the bass, chords,
arpeggios and drums are laid out from the chords in the track's style. The scores are plain
JSON in the format of docs/audio-scores.md, so they can also be edited by hand; run this again
to rebuild them from the sketches below:

    python3 tools/compose_music.py && ./build/stackchef sound kitchen_morning --out /tmp/t.wav
"""
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "content", "audio", "music")

NOTE_NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
FLATS = {"Db": "C#", "Eb": "D#", "Gb": "F#", "Ab": "G#", "Bb": "A#"}


def midi(name):
    m = re.fullmatch(r"([A-G][#b]?)(-?\d)", name)
    pitch, octave = m.group(1), int(m.group(2))
    pitch = FLATS.get(pitch, pitch)
    return 12 * (octave + 1) + NOTE_NAMES.index(pitch)


def name(number):
    return NOTE_NAMES[number % 12] + str(number // 12 - 1)


# Chord symbols: root and quality; tones as semitones over the root.
QUALITIES = {"": [0, 4, 7], "m": [0, 3, 7], "7": [0, 4, 7, 10], "m7": [0, 3, 7, 10], "maj7": [0, 4, 7, 11],
             "sus4": [0, 5, 7], "add9": [0, 4, 7, 14]}


def chord(symbol):
    m = re.fullmatch(r"([A-G][#b]?)(.*)", symbol)
    root = NOTE_NAMES.index(FLATS.get(m.group(1), m.group(1)))
    return root, QUALITIES[m.group(2)]


def tones(symbol, low, count):
    """`count` chord tones from the lowest one at or above midi note `low`."""
    root, quality = chord(symbol)
    out = []
    n = low
    while len(out) < count:
        if (n - root) % 12 in [q % 12 for q in quality]:
            out.append(n)
        n += 1
    return out


def bass_note(symbol, low=36):
    root, _ = chord(symbol)
    n = low
    while n % 12 != root:
        n += 1
    return n


def beats_of(line):
    total, length = 0.0, 1.0
    for tok in line.split():
        body = tok.split("@")[0]
        if ":" in body:
            length = float(body.split(":")[1])
        total += length
    return total


def check_bars(melody, beats_per_bar, what):
    for i, bar in enumerate(melody):
        b = beats_of(bar)
        if abs(b - beats_per_bar) > 1e-6:
            raise SystemExit(f"{what}: bar {i + 1} has {b} beats: {bar}")


def fmt(x):
    return ("%.4f" % x).rstrip("0").rstrip(".")


# ---- parts laid out from the chords ------------------------------------------------------

def bass_line(chords, style):
    out = []
    for c in chords:
        r = bass_note(c)
        fifth = r + 7
        octave = r + 12
        if style == "bounce":  # root, root-fifth, octave, fifth
            out.append(f"{name(r)}:1 {name(r)}:0.5 {name(fifth)}:0.5 {name(octave)}:1 {name(fifth)}:1")
        elif style == "walk":  # a gentle walk through the chord
            third = tones(c, r, 2)[1]
            out.append(f"{name(r)}:1 {name(third)}:1 {name(fifth)}:1 {name(third)}:0.5 {name(fifth)}:0.5")
        elif style == "pump":  # driving eighths with an octave jump
            out.append(" ".join(f"{name(octave if i in (3, 7) else r)}:0.5" for i in range(8)))
        elif style == "hop":
            out.append(f"{name(r)}:1.5 {name(r)}:0.5 r:0.5 {name(fifth)}:0.5 {name(octave)}:0.5 {name(fifth)}:0.5")
        elif style == "hold":
            out.append(f"{name(r)}:4")
    return " ".join(out)


def chord_line(chords, style, low=55):
    out = []
    for c in chords:
        t = "+".join(name(n) for n in tones(c, low, 3))
        if style == "offbeat":  # bouncy stabs between the beats
            out.append(" ".join(f"r:0.5 {t}:0.5" for _ in range(4)))
        elif style == "pad":
            out.append(f"{t}:4")
        elif style == "charleston":
            out.append(f"{t}:1.5 {t}:1 r:1.5")
        elif style == "stabs":
            out.append(f"{t}:0.5 r:1 {t}:0.5 r:0.5 {t}:0.5 r:1")
    return " ".join(out)


def arp_line(chords, style, low=72):
    out = []
    for c in chords:
        t = tones(c, low, 4)
        if style == "up":
            seq = [t[0], t[1], t[2], t[3], t[2], t[1], t[2], t[3]]
        elif style == "twinkle":
            seq = [t[2], t[0], t[3], t[1], t[2], t[0], t[3], t[1]]
        else:  # "waves"
            seq = [t[0], t[2], t[1], t[3], t[0], t[2], t[1], t[3]]
        out.append(" ".join(f"{name(n)}:0.5" for n in seq))
    return " ".join(out)


DRUMS = {
    # one bar each; "x" is a hit, "." nothing, in sixteenths
    "groove": {"kick": "x.......x.x.....", "snare": "....x.......x...", "hat": "x.x.x.x.x.x.x.xx"},
    "light": {"kick": "x.......x.......", "snare": "............x...", "hat": "x...x...x...x..."},
    "four": {"kick": "x...x...x...x...", "snare": "....x.......x...", "hat": "..x...x...x...x."},
    "drive": {"kick": "x.....x.x.x.....", "snare": "....x.......x..x", "hat": "xxxxxxxxxxxxxxxx"},
    "fill": {"kick": "x.......x.......", "snare": "....x...x.x.xxxx", "hat": "x.x.x.x........."},
    "none": {"kick": "................", "snare": "................", "hat": "................"},
    "shaker": {"kick": "x.........x.....", "snare": "............x...", "hat": "xxxxxxxxxxxxxxxx"},
}

ACCENT = {"hat": [1.0, 0.45, 0.7, 0.45], "snare": [1.0, 0.5, 0.6, 0.5], "kick": [1.0, 0.8, 0.8, 0.8]}


def drum_line(kinds, part):
    out = []
    for kind in kinds:
        steps = DRUMS[kind][part]
        i = 0
        while i < 16:
            if steps[i] == "x":
                j = i + 1
                while j < 16 and steps[j] != "x":
                    j += 1
                vel = ACCENT[part][i % 4]
                out.append(f"x:{fmt((j - i) * 0.25)}@{fmt(vel)}")
                i = j
            else:
                j = i
                while j < 16 and steps[j] != "x":
                    j += 1
                out.append(f"r:{fmt((j - i) * 0.25)}")
                i = j
    return " ".join(out)


# ---- instruments -------------------------------------------------------------------------

def drum_kit(hat_volume=0.11):
    return {
        "kick": {"wave": "sine", "pitch": 150, "sweep": -26, "sweepTime": 0.07, "attack": 0.001, "decay": 0.22,
                 "sustain": 0, "release": 0.02, "volume": 0.85},
        "snare": {"wave": "noise", "attack": 0.001, "decay": 0.13, "sustain": 0, "release": 0.03,
                  "highpass": 1100, "lowpass": 7500, "volume": 0.32, "pan": 0.05},
        "snarebody": {"wave": "triangle", "pitch": 196, "sweep": -5, "sweepTime": 0.05, "attack": 0.001,
                      "decay": 0.07, "sustain": 0, "release": 0.02, "volume": 0.25},
        "hat": {"wave": "noise", "attack": 0.001, "decay": 0.03, "sustain": 0, "release": 0.015,
                "highpass": 5000, "volume": 3 * hat_volume, "pan": 0.3},
    }


def write(track, tempo, sections, order, instruments, peak=0.8, echo=None):
    patterns = {}
    for key, sec in sections.items():
        lines = {}
        bars = len(sec["chords"])
        for part, line in sec["parts"].items():
            b = beats_of(line)
            if abs(b - 4 * bars) > 1e-6:
                raise SystemExit(f"{track}/{key}/{part}: {b} beats, want {4 * bars}")
            lines[part] = line
        patterns[key] = lines
    score = {"tempo": tempo, "loop": True, "peak": peak, "stereo": True}
    if echo:
        score["echo"] = echo
    score["instruments"] = instruments
    score["patterns"] = patterns
    score["order"] = order
    total_beats = sum(4 * len(sections[k]["chords"]) for k in order)
    seconds = total_beats * 60.0 / tempo
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, track + ".json"), "w") as f:
        json.dump(score, f, indent=1)
        f.write("\n")
    print(f"{track}: {total_beats:.0f} beats, {seconds:.1f} s")


def section(chords, melody=None, counter=None, bass="bounce", chords_style="offbeat", arp=None, drums="groove",
            arp_low=72, chord_low=55):
    parts = {}
    if melody:
        check_bars(melody, 4, "melody")
        parts["lead"] = " ".join(melody)
    if counter:
        check_bars(counter, 4, "counter")
        parts["counter"] = " ".join(counter)
    if bass:
        parts["bass"] = bass_line(chords, bass)
    if chords_style:
        parts["keys"] = chord_line(chords, chords_style, chord_low)
    if arp:
        parts["bell"] = arp_line(chords, arp, arp_low)
    kinds = drums if isinstance(drums, list) else [drums] * len(chords)
    parts["kick"] = drum_line(kinds, "kick")
    parts["snare"] = drum_line(kinds, "snare")
    parts["snarebody"] = drum_line(kinds, "snare")
    parts["hat"] = drum_line(kinds, "hat")
    return {"chords": chords, "parts": parts}


# ---- the tracks --------------------------------------------------------------------------

def kitchen_morning():
    """C major, bright and bouncy: the first track of the first day."""
    a_chords = ["C", "Am", "F", "G", "C", "Am", "F", "G"]
    b_chords = ["F", "G", "Em", "Am", "F", "G", "C", "G"]
    a_mel = ["E5:0.5 G5:0.5 C6:1 B5:0.5 G5:0.5 E5:1",
             "A5:0.5 G5:0.5 E5:0.5 C5:0.5 E5:2",
             "F5:0.5 A5:0.5 C6:1 A5:0.5 F5:0.5 A5:1",
             "G5:1.5 F5:0.5 E5:0.5 D5:0.5 B4:1",
             "E5:0.5 G5:0.5 C6:1 D6:0.5 C6:0.5 G5:1",
             "A5:0.75 G5:0.25 E5:0.5 G5:0.5 A5:2",
             "C6:0.5 A5:0.5 F5:0.5 A5:0.5 G5:0.5 F5:0.5 E5:0.5 D5:0.5",
             "D5:1 E5:0.5 D5:0.5 B4:1 G4:1"]
    b_mel = ["A5:1 C6:1 A5:0.5 G5:0.5 F5:1",
             "G5:1 B5:1 D6:1.5 r:0.5",
             "E6:0.5 D6:0.5 B5:1 G5:0.5 B5:0.5 E5:1",
             "A5:1.5 B5:0.5 C6:2",
             "C6:0.5 C6:0.5 A5:1 F5:0.5 A5:0.5 C6:1",
             "D6:0.5 D6:0.5 B5:1 G5:0.5 A5:0.5 B5:1",
             "C6:1 G5:0.5 E5:0.5 G5:1 C6:1",
             "B5:1 A5:0.5 B5:0.5 D6:2"]
    a_counter = ["r:2 G4:1 A4:1", "C5:2 B4:1 A4:1", "A4:2 C5:1 F5:1", "D5:2 B4:2",
                 "r:2 G4:1 A4:1", "C5:2 E5:1 C5:1", "A4:2 C5:2", "B4:2 D5:2"]
    sections = {
        "intro": section(["C", "Am", "F", "G"], bass="bounce", arp="up", drums=["light", "light", "light", "fill"]),
        "a": section(a_chords, a_mel, arp=None, drums=["groove"] * 7 + ["fill"]),
        "a2": section(a_chords, a_mel, a_counter, arp="twinkle", drums=["groove"] * 7 + ["fill"]),
        "b": section(b_chords, b_mel, arp="up", drums=["groove"] * 7 + ["fill"]),
        "break": section(["F", "G", "Em", "Am", "F", "G", "F", "G"], bass="hold", chords_style="pad", arp="waves",
                         drums=["none", "none", "light", "light", "light", "light", "groove", "fill"]),
    }
    inst = {
        "lead": {"wave": "square", "duty": 0.25, "attack": 0.006, "decay": 0.12, "sustain": 0.55, "release": 0.1,
                 "gate": 0.82, "lowpass": 4200, "vibrato": 5.5, "vibratoDepth": 0.08, "volume": 0.5, "pan": -0.1},
        "counter": {"wave": "triangle", "attack": 0.01, "decay": 0.2, "sustain": 0.6, "release": 0.2, "gate": 0.9,
                    "volume": 0.3, "pan": 0.35},
        "bass": {"wave": "triangle", "attack": 0.004, "decay": 0.15, "sustain": 0.7, "release": 0.06, "gate": 0.85,
                 "volume": 0.65},
        "keys": {"wave": "square", "duty": 0.5, "attack": 0.003, "decay": 0.08, "sustain": 0.3, "release": 0.05,
                 "gate": 0.6, "lowpass": 1600, "volume": 0.12, "pan": 0.2},
        "bell": {"wave": "sine", "attack": 0.002, "decay": 0.25, "sustain": 0.0, "release": 0.1, "volume": 0.16,
                 "pan": -0.35},
        **drum_kit(),
    }
    write("kitchen_morning", 116, sections, ["intro", "a", "b", "a2", "b", "break"], inst,
          echo={"delay": 0.75, "feedback": 0.25, "mix": 0.12})


def market_stroll():
    """F major, relaxed and sunny, a walk between the stalls."""
    a_chords = ["F", "Dm", "Bb", "C", "F", "Dm", "Gm", "C"]
    b_chords = ["Bb", "C", "Am", "Dm", "Gm", "C", "F", "C"]
    a_mel = ["C5:1 F5:1 A5:1.5 G5:0.5",
             "F5:1 D5:1 A4:2",
             "Bb4:0.5 D5:0.5 F5:1 Bb5:1 A5:0.5 G5:0.5",
             "G5:3 r:1",
             "C5:1 F5:1 A5:1 C6:1",
             "D6:1.5 C6:0.5 A5:2",
             "Bb5:0.5 A5:0.5 G5:1 D5:1 E5:1",
             "F5:0.5 G5:0.5 E5:1 C5:2"]
    b_mel = ["D5:1 F5:1 Bb5:1 A5:1",
             "G5:1.5 E5:0.5 C5:2",
             "C5:0.5 E5:0.5 A5:1 C6:1 B5:0.5 A5:0.5",
             "A5:2 F5:1 D5:1",
             "D5:1 G5:1 Bb5:1.5 A5:0.5",
             "G5:1 E5:1 G5:1 C6:1",
             "A5:1.5 G5:0.5 F5:1 C5:1",
             "E5:1 G5:1 C6:2"]
    sections = {
        "intro": section(["F", "Dm", "Bb", "C"], bass="walk", chords_style="charleston", arp="waves",
                         drums=["shaker"] * 3 + ["fill"], arp_low=69),
        "a": section(a_chords, a_mel, bass="walk", chords_style="charleston", drums=["shaker"] * 7 + ["fill"]),
        "b": section(b_chords, b_mel, bass="walk", chords_style="charleston", arp="twinkle",
                     drums=["shaker"] * 7 + ["fill"], arp_low=69),
        "a2": section(a_chords, a_mel, bass="walk", chords_style="charleston", arp="waves",
                      drums=["shaker"] * 7 + ["fill"], arp_low=69),
    }
    inst = {
        "lead": {"wave": "triangle", "attack": 0.02, "decay": 0.15, "sustain": 0.7, "release": 0.15, "gate": 0.88,
                 "vibrato": 5, "vibratoDepth": 0.12, "noise": 0.03, "lowpass": 7000, "volume": 0.65, "pan": -0.15},
        "bass": {"wave": "sine", "attack": 0.004, "decay": 0.2, "sustain": 0.6, "release": 0.08, "gate": 0.8,
                 "volume": 0.65},
        "keys": {"wave": "saw", "detune": 8, "attack": 0.005, "decay": 0.2, "sustain": 0.35, "release": 0.12,
                 "gate": 0.7, "lowpass": 2600, "volume": 0.13, "pan": 0.25},
        "bell": {"wave": "sine", "attack": 0.002, "decay": 0.3, "sustain": 0.0, "release": 0.1, "volume": 0.17,
                 "pan": 0.4},
        **drum_kit(0.11),
    }
    write("market_stroll", 100, sections, ["intro", "a", "b", "a2", "b"], inst,
          echo={"delay": 0.5, "feedback": 0.3, "mix": 0.14})


def picnic_breeze():
    """G major, quick and light, with a hopping bass."""
    a_chords = ["G", "D", "Em", "C", "G", "D", "C", "D"]
    b_chords = ["C", "D", "Bm", "Em", "C", "D", "G", "D"]
    a_mel = ["B4:0.5 D5:0.5 G5:1 F#5:0.5 G5:0.5 A5:1",
             "F#5:0.5 E5:0.5 D5:1 A4:1 D5:1",
             "E5:0.5 G5:0.5 B5:1 A5:0.5 G5:0.5 E5:1",
             "G5:1.5 E5:0.5 C5:2",
             "B4:0.5 D5:0.5 G5:1 B5:1 A5:0.5 G5:0.5",
             "A5:1 F#5:1 D5:1 F#5:1",
             "E5:0.5 F#5:0.5 G5:0.5 A5:0.5 B5:1 G5:1",
             "A5:2 F#5:1 D5:1"]
    b_mel = ["E5:1 G5:1 C6:1 B5:0.5 A5:0.5",
             "A5:1 F#5:1 D5:1.5 r:0.5",
             "D5:0.5 F#5:0.5 B5:1 A5:0.5 F#5:0.5 D5:1",
             "E5:1 G5:0.5 B5:0.5 E6:2",
             "E6:0.5 D6:0.5 C6:1 G5:0.5 A5:0.5 C6:1",
             "D6:1 C6:0.5 B5:0.5 A5:1 F#5:1",
             "G5:0.5 B5:0.5 D6:1 B5:0.5 D6:0.5 G6:1",
             "F#6:1 E6:0.5 D6:0.5 A5:2"]
    b_counter = ["G4:2 E4:2", "F#4:2 A4:2", "F#4:2 D4:2", "G4:2 B4:2",
                 "G4:2 E4:2", "F#4:2 A4:2", "B4:2 D5:2", "A4:2 F#4:2"]
    sections = {
        "intro": section(["G", "D", "Em", "C"], bass="hop", chords_style="stabs", arp="twinkle",
                         drums=["four", "four", "four", "fill"]),
        "a": section(a_chords, a_mel, bass="hop", chords_style="offbeat", drums=["four"] * 7 + ["fill"]),
        "b": section(b_chords, b_mel, b_counter, bass="hop", chords_style="offbeat", arp="up",
                     drums=["groove"] * 7 + ["fill"]),
        "a2": section(a_chords, a_mel, bass="hop", chords_style="offbeat", arp="twinkle",
                      drums=["four"] * 7 + ["fill"]),
        "calm": section(["C", "D", "Bm", "Em", "C", "D", "C", "D"], bass="hold", chords_style="pad", arp="waves",
                        drums=["light"] * 6 + ["four", "fill"]),
    }
    inst = {
        "lead": {"wave": "square", "duty": 0.5, "attack": 0.004, "decay": 0.1, "sustain": 0.5, "release": 0.08,
                 "gate": 0.75, "lowpass": 3800, "vibrato": 6, "vibratoDepth": 0.06, "volume": 0.45, "pan": 0.1},
        "counter": {"wave": "triangle", "attack": 0.03, "decay": 0.2, "sustain": 0.7, "release": 0.25,
                    "volume": 0.3, "pan": -0.3},
        "bass": {"wave": "square", "duty": 0.5, "attack": 0.003, "decay": 0.1, "sustain": 0.6, "release": 0.05,
                 "gate": 0.8, "lowpass": 700, "volume": 0.5},
        "keys": {"wave": "triangle", "attack": 0.003, "decay": 0.1, "sustain": 0.4, "release": 0.06, "gate": 0.7,
                 "volume": 0.2, "pan": -0.2},
        "bell": {"wave": "sine", "attack": 0.002, "decay": 0.2, "sustain": 0.0, "release": 0.08, "volume": 0.15,
                 "pan": 0.35},
        **drum_kit(0.12),
    }
    write("picnic_breeze", 128, sections, ["intro", "a", "b", "a2", "b", "calm"], inst,
          echo={"delay": 0.75, "feedback": 0.2, "mix": 0.1})


def boss_showdown():
    """A minor, fast and determined, but still a game about cooking: busy, not grim."""
    a_chords = ["Am", "F", "C", "G", "Am", "F", "G", "E"]
    b_chords = ["Dm", "Am", "F", "E", "Dm", "Am", "F", "E"]
    a_mel = ["A5:0.5 A5:0.5 C6:0.5 A5:0.5 E6:1 D6:0.5 C6:0.5",
             "C6:1 A5:0.5 F5:0.5 A5:1 C6:1",
             "G5:0.5 G5:0.5 C6:0.5 G5:0.5 E6:1 D6:0.5 C6:0.5",
             "D6:1.5 B5:0.5 G5:2",
             "A5:0.5 A5:0.5 C6:0.5 A5:0.5 E6:1 F6:0.5 E6:0.5",
             "D6:1 C6:0.5 A5:0.5 F5:1 A5:1",
             "B5:0.5 C6:0.5 D6:0.5 B5:0.5 G5:1 D6:1",
             "E6:1 D6:0.5 C6:0.5 B5:1 G#5:1"]
    b_mel = ["F5:1 A5:1 D6:1.5 C6:0.5",
             "C6:1 B5:0.5 A5:0.5 E5:2",
             "F5:0.5 A5:0.5 C6:1 F6:1 E6:0.5 D6:0.5",
             "E6:1 B5:1 G#5:1 B5:1",
             "D6:0.5 F6:0.5 E6:0.5 D6:0.5 A5:1 D6:1",
             "C6:0.5 E6:0.5 D6:0.5 C6:0.5 A5:2",
             "F6:1 E6:0.5 D6:0.5 C6:1 A5:1",
             "B5:1 C6:0.5 D6:0.5 E6:2"]
    sections = {
        "intro": section(["Am", "F", "G", "E"], bass="pump", chords_style="stabs", arp=None,
                         drums=["four", "four", "four", "fill"]),
        "a": section(a_chords, a_mel, bass="pump", chords_style="stabs", arp="up", drums=["drive"] * 7 + ["fill"]),
        "b": section(b_chords, b_mel, bass="pump", chords_style="offbeat", arp="twinkle",
                     drums=["drive"] * 7 + ["fill"]),
        "bridge": section(["F", "G", "Am", "Am", "F", "G", "E", "E"], bass="pump", chords_style="pad", arp="waves",
                          drums=["four"] * 6 + ["drive", "fill"]),
    }
    inst = {
        "lead": {"wave": "saw", "detune": 6, "attack": 0.004, "decay": 0.1, "sustain": 0.6, "release": 0.07,
                 "gate": 0.8, "lowpass": 4200, "vibrato": 6, "vibratoDepth": 0.07, "volume": 0.55, "pan": -0.1},
        "bass": {"wave": "square", "duty": 0.4, "attack": 0.002, "decay": 0.08, "sustain": 0.6, "release": 0.04,
                 "gate": 0.75, "lowpass": 900, "volume": 0.42},
        "keys": {"wave": "square", "duty": 0.3, "attack": 0.002, "decay": 0.1, "sustain": 0.3, "release": 0.05,
                 "gate": 0.7, "lowpass": 2400, "volume": 0.18, "pan": 0.25},
        "bell": {"wave": "triangle", "attack": 0.002, "decay": 0.15, "sustain": 0.0, "release": 0.05,
                 "volume": 0.15, "pan": 0.35},
        **drum_kit(0.12),
    }
    write("boss_showdown", 146, sections, ["intro", "a", "b", "a", "bridge", "b"], inst,
          echo={"delay": 0.75, "feedback": 0.2, "mix": 0.08})


if __name__ == "__main__":
    kitchen_morning()
    market_stroll()
    picnic_breeze()
    boss_showdown()
