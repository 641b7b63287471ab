#!/usr/bin/env python3
"""Writes the game's sounds: content/sounds/<clip>.wav, synthesised here, nothing recorded.

Every clip the scene plays (AudioSource "clip", MusicLoop "clip", EngineHum "Clip") has a file
named after it. Mono, 16-bit, 22050 samples a second; the mixer converts them for the device.

  one-shots   coin, crash, hammer, cannon, count, go, win, lose, click, purchase, reward, join
  loops       engine (1 s, seamless; the game changes its pitch with the car's speed), and idle,
              the same engine a good deal quieter, while the car stands ready
  music       menu (16 s at 120 beats a minute), race (about 13.7 s at 140), both seamless

The output is the same on every run (the noise has a fixed seed), so regenerating changes no
committed file unless this script changed. Run it again after changing anything here:
  python3 tools/make_sounds.py
`--out DIR` writes the clips into DIR instead (the content check compares them with content/sounds/).
"""
import argparse
import array
import math
import pathlib
import random
import wave

RATE = 22050
OUT = pathlib.Path(__file__).resolve().parent.parent / "content" / "sounds"

# Peak levels, as fractions of full scale: effects near the top, music and the hum lower so
# the effects stand out over them. The square-wave clips (coin, lose) and the plain beeps are
# dense and sound louder at the same peak, so they peak lower (see CLIPS).
EFFECT_PEAK = 0.89   # about -1 dBFS
HUM_PEAK = 0.35      # about -9 dBFS
IDLE_PEAK = 0.12     # about -18 dBFS: heard under the music, never over it
MUSIC_PEAK = 0.45    # about -7 dBFS


def note(name):
    """Frequency of a note such as "A4" or "C#5" (equal temperament, A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]] + (1 if "#" in name else 0) - (1 if name[1:2] == "b" else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def add(into, sound, at=0.0, gain=1.0):
    """Mixes `sound` into `into` starting at `at` seconds; grows `into` as needed."""
    start = int(round(at * RATE))
    if len(into) < start + len(sound):
        into.extend([0.0] * (start + len(sound) - len(into)))
    for i, s in enumerate(sound):
        into[start + i] += s * gain


def wrap_add(into, sound, at, gain=1.0):
    """Like add, but what runs past the end comes round to the start: for seamless loops."""
    start = int(round(at * RATE))
    n = len(into)
    for i, s in enumerate(sound):
        into[(start + i) % n] += s * gain


def envelope(n, attack, release, hold_level=1.0):
    """Linear attack, then a hold at `hold_level`, then an exponential-ish release at the end."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i in range(n):
        if i < a:
            g = i / a
        elif i >= n - r:
            g = hold_level * ((n - i) / r) ** 2
        else:
            g = hold_level
        out.append(g)
    return out


def tone(freq, seconds, harmonics=(1.0,), attack=0.005, release=0.05, sweep_to=None, vibrato=0.0):
    """A tone of the given harmonic mix; optionally sliding to `sweep_to` Hz, with vibrato depth
    as a fraction of the frequency at 6 Hz."""
    n = int(round(seconds * RATE))
    env = envelope(n, attack, release)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / n
        f = freq if sweep_to is None else freq * (sweep_to / freq) ** t
        if vibrato:
            f *= 1 + vibrato * math.sin(2 * math.pi * 6 * i / RATE)
        phase += 2 * math.pi * f / RATE
        s = sum(h * math.sin((k + 1) * phase) for k, h in enumerate(harmonics))
        out.append(s * env[i])
    return out


def noise(seconds, seed, brightness=0.3, decay=None):
    """Low-passed white noise; `brightness` 0..1 is the filter's openness, `decay` the seconds
    for it to fall to about a third."""
    rng = random.Random(seed)
    n = int(round(seconds * RATE))
    out = []
    y = 0.0
    for i in range(n):
        y += brightness * (rng.uniform(-1, 1) - y)
        g = math.exp(-i / (decay * RATE)) if decay else 1.0
        out.append(y * g)
    return out


def decaying(sound, seconds):
    """Multiplies by an exponential decay with the given time constant."""
    return [s * math.exp(-i / (seconds * RATE)) for i, s in enumerate(sound)]


def normalised(sound, peak):
    top = max((abs(s) for s in sound), default=0.0)
    return [s * peak / top for s in sound] if top else sound


SQUARE = (1.0, 0.0, 1 / 3, 0.0, 1 / 5, 0.0, 1 / 7)
BRIGHT = (1.0, 0.5, 0.3, 0.15)
SOFT = (1.0, 0.2)


# ---- the one-shots ----

def coin():
    s = []
    add(s, tone(note("B5"), 0.07, SQUARE, release=0.01), 0.0, 0.6)
    add(s, tone(note("E6"), 0.22, SQUARE, release=0.18), 0.07, 0.6)
    return s


def crash():
    s = []
    add(s, noise(0.7, seed=1, brightness=0.55, decay=0.18))
    add(s, tone(110, 0.45, SOFT, release=0.4, sweep_to=45), 0.0, 0.8)
    add(s, decaying(noise(0.3, seed=2, brightness=0.9), 0.04), 0.12, 0.6)  # a loose part clattering
    return s


def hammer():
    s = []
    add(s, tone(90, 0.45, SOFT, attack=0.002, release=0.4, sweep_to=40), 0.0, 1.0)
    add(s, decaying(noise(0.12, seed=3, brightness=0.7), 0.02), 0.0, 0.7)
    return s


def cannon():
    s = []
    add(s, decaying(noise(0.9, seed=4, brightness=0.25), 0.25))
    add(s, tone(70, 0.8, SOFT, attack=0.002, release=0.7, sweep_to=30), 0.0, 1.2)
    return s


def count():
    return tone(note("A5"), 0.18, BRIGHT, release=0.08)


def go():
    s = []
    add(s, tone(note("A6"), 0.5, BRIGHT, release=0.3), 0.0, 0.7)
    add(s, tone(note("E6"), 0.5, BRIGHT, release=0.3), 0.0, 0.5)
    return s


def win():
    s = []
    for k, (name, length) in enumerate((("C5", 0.14), ("E5", 0.14), ("G5", 0.14), ("C6", 0.6))):
        add(s, tone(note(name), length, BRIGHT, release=min(0.1, length / 2) if k < 3 else 0.45), k * 0.13)
    add(s, tone(note("G5"), 0.6, SOFT, release=0.45), 0.39, 0.5)
    return s


def lose():
    s = []
    for k, name in enumerate(("G4", "F#4", "F4")):
        add(s, tone(note(name), 0.26, SQUARE, release=0.08), k * 0.28, 0.5)
    add(s, tone(note("E4"), 0.7, SQUARE, release=0.5, vibrato=0.012), 0.84, 0.5)
    return s


def click():
    return tone(note("E6"), 0.045, SOFT, attack=0.001, release=0.035)


def purchase():
    s = []
    add(s, decaying(noise(0.06, seed=5, brightness=0.95), 0.01), 0.0, 0.5)  # the till drawer
    add(s, tone(note("E6"), 0.12, BRIGHT, release=0.06), 0.03, 0.6)
    add(s, tone(note("B6"), 0.35, BRIGHT, release=0.3), 0.13, 0.6)
    return s


def reward():
    s = []
    for k, name in enumerate(("C6", "E6", "G6", "C7", "E7")):
        add(s, tone(note(name), 0.3, SOFT, release=0.25), k * 0.07, 0.5)
    return s


def join():
    s = []
    add(s, tone(note("D5"), 0.09, SOFT, release=0.05), 0.0, 0.7)
    add(s, tone(note("A5"), 0.16, SOFT, release=0.12), 0.08, 0.7)
    return s


# ---- the loops ----

def engine():
    """One second of a small engine: a 55 Hz growl (whole cycles in the second, so the end
    meets the start) pulsed by the cylinders at 22 Hz, over a rumble of filtered noise that is
    filtered round the loop twice, so that it too runs on from its end into its start."""
    n = RATE
    rng = random.Random(6)
    white = [rng.uniform(-1, 1) for _ in range(n)]
    rumble = [0.0] * n
    y = 0.0
    for lap in range(2):
        for i in range(n):
            y += 0.08 * (white[i] - y)
            rumble[i] = y
    s = []
    for i in range(n):
        t = i / RATE
        base = sum(h * math.sin(2 * math.pi * 55 * (k + 1) * t) for k, h in enumerate((1.0, 0.6, 0.45, 0.25, 0.15)))
        pulse = 0.7 + 0.3 * math.sin(2 * math.pi * 22 * t)
        s.append(base * pulse + 1.5 * rumble[i])
    return s


def music(bpm, bars, chords, bass_shape, lead_pattern, seed):
    """A loop of `bars` bars of four beats: a bass note per beat, an arpeggio of the chord in
    eighths, a hi-hat tick on the off-beats. Notes sounding past the end wrap round to the start,
    so the loop has no seam."""
    beat = 60.0 / bpm
    total = int(round(bars * 4 * beat * RATE))
    s = [0.0] * total
    hat = decaying(noise(0.05, seed=seed, brightness=0.95), 0.008)
    for bar in range(bars):
        root, third, fifth = chords[bar % len(chords)]
        for b in range(4):
            at = (bar * 4 + b) * beat
            bass = note(root[:-1] + str(int(root[-1]) - 2)) * bass_shape[b]
            wrap_add(s, tone(bass, beat * 0.9, (1.0, 0.5, 0.2), release=beat * 0.3), at, 0.55)
            wrap_add(s, hat, at + beat / 2, 0.25)
            for e in range(2):
                pick = lead_pattern[(b * 2 + e) % len(lead_pattern)]
                name = (root, third, fifth)[pick % 3]
                up = 1 if pick >= 3 else 0
                f = note(name[:-1] + str(int(name[-1]) + up))
                wrap_add(s, tone(f, beat * 0.45, BRIGHT, release=beat * 0.25), at + e * beat / 2, 0.3)
    return s


def menu_music():
    chords = [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")]
    return music(120, 8, chords, (1, 1, 1.5, 1), (0, 1, 2, 1, 3, 2, 1, 2), seed=7)


def race_music():
    chords = [("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4"), ("E3", "G#3", "B3")]
    return music(140, 8, chords, (1, 1.5, 1, 1.5), (0, 2, 3, 2, 1, 2, 3, 4), seed=8)


CLIPS = {
    "coin": (coin, EFFECT_PEAK * 0.6), "crash": (crash, EFFECT_PEAK), "hammer": (hammer, EFFECT_PEAK),
    "cannon": (cannon, EFFECT_PEAK), "count": (count, EFFECT_PEAK * 0.75), "go": (go, EFFECT_PEAK),
    "win": (win, EFFECT_PEAK), "lose": (lose, EFFECT_PEAK * 0.55), "click": (click, EFFECT_PEAK * 0.6),
    "purchase": (purchase, EFFECT_PEAK), "reward": (reward, EFFECT_PEAK), "join": (join, EFFECT_PEAK * 0.75),
    "engine": (engine, HUM_PEAK), "idle": (engine, IDLE_PEAK), "menu": (menu_music, MUSIC_PEAK), "race": (race_music, MUSIC_PEAK),
}


def write_wav(path, samples):
    data = array.array("h", (max(-32767, min(32767, int(round(s * 32767)))) for s in samples))
    if data.itemsize != 2:
        raise SystemExit("this Python's short is not 16 bits")
    if array.array("h", [1]).tobytes() != b"\x01\x00":
        data.byteswap()  # WAV samples are little-endian
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def main():
    parser = argparse.ArgumentParser(description="Writes the game's sound clips.")
    parser.add_argument("--out", type=pathlib.Path, default=OUT, help="folder to write into (default: content/sounds/)")
    out = parser.parse_args().out
    out.mkdir(parents=True, exist_ok=True)
    for name, (make, peak) in CLIPS.items():
        samples = normalised(make(), peak)
        write_wav(out / f"{name}.wav", samples)
        print(f"{name}.wav  {len(samples) / RATE:6.2f} s")


if __name__ == "__main__":
    main()
