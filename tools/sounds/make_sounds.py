#!/usr/bin/env python3
"""Synthesises Starlock's sound effects and music into assets/sounds/.

Standard library only. Every effect is built from sine, square, triangle and
noise voices with simple envelopes, normalised to a peak of -3 dBFS and
written as 16-bit PCM mono WAV at 44100 Hz. The two music loops are written
as WAV and then converted to OGG Vorbis with sox when sox can write OGG;
otherwise the WAV is kept. The noise uses a fixed seed, so every run writes
the same files.

Usage (from anywhere): python3 tools/sounds/make_sounds.py
"""
import math
import os
import random
import shutil
import struct
import subprocess
import wave

RATE = 44100
PEAK = 10 ** (-3 / 20)  # -3 dBFS, comfortably under the -1 dBFS ceiling
OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds"))
rng = random.Random(1234)

# ---------------------------------------------------------------- helpers


def n(sec):
    return int(round(sec * RATE))


def silence(sec):
    return [0.0] * n(sec)


def tone(freq, sec, shape="sine", duty=0.5, vibrato=(0.0, 0.0)):
    """One voice. freq may be a number or a function of t (seconds) for sweeps."""
    out = []
    phase = 0.0
    vib_rate, vib_depth = vibrato
    f_of = freq if callable(freq) else (lambda t, f=freq: f)
    for i in range(n(sec)):
        t = i / RATE
        f = f_of(t)
        if vib_depth:
            f *= 1.0 + vib_depth * math.sin(2 * math.pi * vib_rate * t)
        phase = (phase + f / RATE) % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * phase)
        elif shape == "square":
            v = 1.0 if phase < duty else -1.0
        elif shape == "triangle":
            v = 4.0 * abs(phase - 0.5) - 1.0
        elif shape == "saw":
            v = 2.0 * phase - 1.0
        else:
            raise ValueError(shape)
        out.append(v)
    return out


def noise(sec, src=None):
    """White noise from `src` (the shared generator when None)."""
    src = src or rng
    return [src.uniform(-1.0, 1.0) for _ in range(n(sec))]


def lowpass(x, cutoff):
    """One-pole low-pass; cutoff may be a function of t for sweeps."""
    out, y = [], 0.0
    c_of = cutoff if callable(cutoff) else (lambda t, c=cutoff: c)
    for i, v in enumerate(x):
        a = 1.0 - math.exp(-2 * math.pi * c_of(i / RATE) / RATE)
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    lp = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, lp)]


def env(x, attack=0.005, decay=None, release=0.02, hold=None):
    """Attack ramp, then either an exponential decay (time constant `decay`)
    or a flat hold, and a short release so every sound ends at zero."""
    total = len(x)
    na, nr = max(1, n(attack)), max(1, n(release))
    out = []
    for i, v in enumerate(x):
        t = i / RATE
        g = min(1.0, i / na)
        if decay is not None:
            g *= math.exp(-max(0.0, t - attack) / decay)
        left = total - i
        if left < nr:
            g *= left / nr
        out.append(v * g)
    return out


def mix(*tracks, at=None):
    """Adds tracks; at[i] is the start time of track i in seconds."""
    at = at or [0.0] * len(tracks)
    length = max(n(s) + len(t) for t, s in zip(tracks, at))
    out = [0.0] * length
    for t, s in zip(tracks, at):
        o = n(s)
        for i, v in enumerate(t):
            out[o + i] += v
    return out


def gain(x, g):
    return [v * g for v in x]


def normalise(x, peak=PEAK):
    m = max(abs(v) for v in x) or 1.0
    return [v * peak / m for v in x]


def write_wav(name, x):
    path = os.path.join(OUT, name)
    x = normalise(x)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(v * 32767))) for v in x))
    print(f"wrote {name} ({len(x) / RATE:.2f} s)")
    return path


NOTE = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}


def hz(name):
    """'A4' -> 440.0. Flats are written as the sharp of the note below (Bb = A#)."""
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((NOTE[pitch] + 12 * (octave + 1) - 69) / 12)


def bell(freq, sec, decay):
    """Bright chime: sine with two soft upper partials."""
    return env(mix(tone(freq, sec), gain(tone(freq * 2.0, sec), 0.35), gain(tone(freq * 3.01, sec), 0.15)),
               attack=0.002, decay=decay, release=0.03)


# ---------------------------------------------------------------- effects


def sfx_button():
    click = env(tone(lambda t: 900 + 6000 * t, 0.07, "sine"), attack=0.001, decay=0.02, release=0.01)
    tick = env(highpass(noise(0.02), 3000), attack=0.0005, decay=0.004, release=0.005)
    return mix(click, gain(tick, 0.3))


def sfx_jump():
    return lowpass(env(tone(lambda t: 280 + 2600 * t, 0.18, "square", duty=0.25), attack=0.003, decay=0.09, release=0.03), 5000)


def sfx_splat():
    squelch = env(tone(lambda t: 320 * math.exp(-t * 9) + 60, 0.35, "sine"), attack=0.002, decay=0.1, release=0.05)
    wet = env(lowpass(noise(0.35), lambda t: 2500 * math.exp(-t * 8) + 200), attack=0.001, decay=0.07, release=0.05)
    return mix(squelch, gain(wet, 0.9))


def sfx_dead():
    # A sad "wah-wah-wah-waaah" going down a semitone at a time.
    notes = [("G4", 0.22), ("F#4", 0.22), ("F4", 0.22), ("E4", 0.7)]
    parts, at, t = [], [], 0.0
    for name, d in notes:
        vib = (6.0, 0.02) if d > 0.5 else (0.0, 0.0)
        parts.append(env(tone(hz(name), d, "square", duty=0.35, vibrato=vib), attack=0.01, decay=None, release=0.06))
        at.append(t)
        t += d + 0.03
    return lowpass(mix(*parts, at=at), 3000)


def sfx_checkpoint():
    a = bell(hz("C6"), 0.35, 0.12)
    b = bell(hz("G6"), 0.5, 0.18)
    return mix(a, b, at=[0.0, 0.11])


def sfx_damage():
    # Low thud: a fast pitch drop with a dull knock on top.
    body = env(tone(lambda t: 140 * math.exp(-t * 10) + 45, 0.3, "sine"), attack=0.002, decay=0.09, release=0.04)
    knock = env(lowpass(noise(0.08), 900), attack=0.001, decay=0.015, release=0.02)
    return mix(body, gain(knock, 0.7))


def sfx_star():
    # Rising chime arpeggio.
    parts, at = [], []
    for i, name in enumerate(["C6", "E6", "G6", "C7"]):
        parts.append(bell(hz(name), 0.4, 0.12 if i < 3 else 0.2))
        at.append(i * 0.06)
    return mix(*parts, at=at)


def sfx_in_door():
    sweep = env(tone(lambda t: 250 * 2 ** (t * 2.6), 0.8, "triangle"), attack=0.05, decay=None, release=0.25)
    air = env(lowpass(noise(0.8), lambda t: 600 + 4000 * t), attack=0.15, decay=None, release=0.3)
    sparkle = bell(hz("C7"), 0.3, 0.08)
    return mix(gain(sweep, 0.8), gain(air, 0.5), gain(sparkle, 0.5), at=[0.0, 0.0, 0.55])


def sfx_victory():
    # Short fanfare: three pickups and a held major chord.
    lead = [("G5", 0.12), ("G5", 0.12), ("G5", 0.12), ("C6", 0.9)]
    parts, at, t = [], [], 0.0
    for name, d in lead:
        parts.append(env(tone(hz(name), d, "square", duty=0.25, vibrato=(5.0, 0.006 if d > 0.5 else 0.0)),
                         attack=0.005, decay=None, release=0.05 if d < 0.5 else 0.35))
        at.append(t)
        t += d + 0.02
    chord_start = at[-1]
    for name in ["C5", "E5", "G5"]:
        parts.append(gain(env(tone(hz(name), 0.9, "triangle"), attack=0.02, decay=None, release=0.4), 0.5))
        at.append(chord_start)
    parts.append(gain(env(tone(hz("C3"), 0.9, "triangle"), attack=0.01, decay=0.5, release=0.3), 0.7))
    at.append(chord_start)
    return lowpass(mix(*parts, at=at), 6000)


def sfx_target_display():
    pop = env(tone(lambda t: 500 + 9000 * t, 0.06, "sine"), attack=0.001, decay=0.03, release=0.01)
    ding = bell(hz("E6"), 0.35, 0.1)
    return mix(gain(pop, 0.6), ding, at=[0.0, 0.03])


def sfx_blink():
    return env(tone(1760, 0.08, "square", duty=0.5), attack=0.002, decay=None, release=0.02)


def sfx_boom():
    blast = env(lowpass(noise(1.3), lambda t: 3500 * math.exp(-t * 5) + 120), attack=0.002, decay=0.3, release=0.2)
    rumble = env(tone(lambda t: 70 * math.exp(-t * 1.5) + 30, 1.3, "sine"), attack=0.005, decay=0.35, release=0.2)
    crack = env(noise(0.04), attack=0.0005, decay=0.01, release=0.01)
    return mix(blast, gain(rumble, 0.9), gain(crack, 0.5))


def sfx_enemy_death():
    zap = env(tone(lambda t: 900 * math.exp(-t * 5) + 90, 0.45, "square", duty=0.3, vibrato=(30.0, 0.08)),
              attack=0.002, decay=0.16, release=0.05)
    poof = env(lowpass(noise(0.3), 1800), attack=0.01, decay=0.08, release=0.05)
    return mix(lowpass(zap, 4000), gain(poof, 0.5), at=[0.0, 0.12])


def sfx_screaming_zone():
    # A shrill wail that rises, wavers and falls away.
    pitch = lambda t: 650 + 500 * math.sin(math.pi * min(t / 1.2, 1.0))
    voice = tone(pitch, 1.2, "saw", vibrato=(11.0, 0.04))
    voice = lowpass(highpass(voice, 500), 3500)
    breath = lowpass(highpass(noise(1.2), 1500), 5000)
    return env(mix(voice, gain(breath, 0.15)), attack=0.08, decay=None, release=0.35)


def sfx_water():
    splash = env(lowpass(highpass(noise(0.5), 400), lambda t: 5000 * math.exp(-t * 4) + 600),
                 attack=0.003, decay=0.12, release=0.1)
    parts, at = [splash], [0.0]
    for i in range(6):
        f0 = rng.uniform(500, 1100)
        parts.append(gain(env(tone(lambda t, f0=f0: f0 * (1 + 6 * t), 0.06, "sine"),
                              attack=0.003, decay=0.02, release=0.01), 0.35))
        at.append(0.12 + i * 0.07 + rng.uniform(0, 0.03))
    return mix(*parts, at=at)


def sfx_rope_elevator():
    # A rope creaking over a wheel: a slow wobbling groan with a little grit.
    groan = tone(lambda t: 150 + 40 * math.sin(2 * math.pi * 3.0 * t), 0.6, "saw", vibrato=(17.0, 0.03))
    groan = env(lowpass(groan, 1200), attack=0.04, decay=None, release=0.2)
    grit = env(lowpass(highpass(noise(0.6), 700), 2500), attack=0.02, decay=0.25, release=0.15)
    return mix(groan, gain(grit, 0.25))


def sfx_laser_hit():
    # A hot electric zap: a fast falling buzz over a hiss.
    buzz = env(tone(lambda t: 2400 * math.exp(-t * 14) + 220, 0.22, "square", duty=0.2, vibrato=(60.0, 0.05)),
               attack=0.001, decay=0.07, release=0.03)
    hiss = env(highpass(noise(0.12), 2500), attack=0.001, decay=0.03, release=0.02)
    return mix(lowpass(buzz, 6000), gain(hiss, 0.4))


def sfx_light_receiver():
    # The receiver lighting up: a soft shimmer rising a fourth to a held bell.
    a = bell(hz("E6"), 0.3, 0.1)
    b = bell(hz("A6"), 0.6, 0.22)
    shimmer = env(tone(hz("E7"), 0.5, "sine", vibrato=(9.0, 0.01)), attack=0.05, decay=0.15, release=0.1)
    return mix(a, b, gain(shimmer, 0.2), at=[0.0, 0.09, 0.09])
def sfx_bump():
    # A hollow wooden bonk: a short pitch drop over a knock, softer than the hurt thud.
    body = env(tone(lambda t: 420 * math.exp(-t * 18) + 160, 0.16, "triangle"), attack=0.001, decay=0.05,
               release=0.03)
    knock = env(lowpass(noise(0.04), 2500), attack=0.0005, decay=0.01, release=0.01)
    return mix(body, gain(knock, 0.5))
def sfx_bounce():
    # A springy "boing": a sine that leaps up and wobbles as it settles (no noise, so the
    # effects after it keep their random draws).
    pitch = lambda t: 220 + 520 * (1 - math.exp(-t * 30)) + 60 * math.sin(2 * math.pi * 18 * t) * math.exp(-t * 6)
    return env(tone(pitch, 0.32, "triangle"), attack=0.003, decay=0.12, release=0.06)


def sfx_button_press():
    # A floor button pushed down: a low clunk under a short metal click.
    clunk = env(tone(lambda t: 180 * math.exp(-t * 9) + 70, 0.16, "sine"), attack=0.001, decay=0.05, release=0.03)
    click = env(highpass(noise(0.03), 1800), attack=0.0005, decay=0.008, release=0.01)
    return mix(clunk, gain(click, 0.5))


def sfx_button_release():
    # The button springing back up: a lighter click and a small rising boing.
    click = env(highpass(noise(0.02), 2500), attack=0.0005, decay=0.006, release=0.008)
    boing = env(tone(lambda t: 260 + 500 * t, 0.14, "triangle", vibrato=(30.0, 0.04)), attack=0.004, decay=0.05,
                release=0.03)
    return mix(gain(click, 0.45), gain(boing, 0.8), at=[0.0, 0.01])


def sfx_gate_move():
    # A heavy gate sliding in its frame: a grinding rumble with metal scrape.
    rumble = env(lowpass(tone(lambda t: 70 + 10 * math.sin(2 * math.pi * 6 * t), 0.7, "saw"), 500), attack=0.05,
                 release=0.25)
    scrape = env(lowpass(highpass(noise(0.7), 900), 3000), attack=0.08, release=0.3)
    return mix(rumble, gain(scrape, 0.3))


def sfx_gate_stop():
    # The gate reaching its end: a dull metal clank that rings briefly.
    thud = env(lowpass(noise(0.1), 400), attack=0.001, decay=0.03, release=0.03)
    ring = env(mix(tone(310, 0.4), gain(tone(737, 0.4), 0.4)), attack=0.001, decay=0.09, release=0.05)
    return mix(thud, gain(ring, 0.5))


def sfx_platform_start():
    # A platform's motor starting: a hum rising in pitch over a soft whirr.
    hum = env(tone(lambda t: 110 + 160 * min(1.0, t / 0.35), 0.45, "square", duty=0.3), attack=0.03, release=0.12)
    whirr = env(lowpass(highpass(noise(0.45), 400), 1500), attack=0.1, release=0.15)
    return mix(lowpass(hum, 1400), gain(whirr, 0.2))


def sfx_platform_stop():
    # The motor winding down and the platform settling with a soft thunk.
    hum = env(tone(lambda t: 270 - 170 * min(1.0, t / 0.3), 0.32, "square", duty=0.3), attack=0.005, release=0.1)
    thunk = env(lowpass(noise(0.08), 300), attack=0.001, decay=0.03, release=0.03)
    return mix(lowpass(hum, 1200), gain(thunk, 0.8), at=[0.0, 0.26])


# The lever, crate and plank sounds draw their noise from a generator of their own, so adding
# them left every earlier effect and both music loops bit for bit as they were.
wood_rng = random.Random(4321)


def wood_knock(sec, pitch, drop, decay):
    """A knock on wood: a triangle that falls in pitch fast, over a short dull tap of noise."""
    body = env(tone(lambda t: pitch * math.exp(-t * drop) + pitch * 0.4, sec, "triangle"), attack=0.001,
               decay=decay, release=0.03)
    tap = env(lowpass(noise(min(sec, 0.05), wood_rng), 1800), attack=0.0005, decay=0.01, release=0.01)
    return mix(body, gain(tap, 0.6))


def sfx_lever_over():
    # A lever thrown over: a ratchet tick as it leaves its rest, then a heavier clack at its stop.
    tick = env(highpass(noise(0.02, wood_rng), 2200), attack=0.0005, decay=0.005, release=0.008)
    clack = env(mix(tone(lambda t: 520 * math.exp(-t * 25) + 240, 0.18, "square", duty=0.35),
                    gain(highpass(noise(0.04, wood_rng), 1500), 0.7)), attack=0.001, decay=0.035, release=0.03)
    thunk = env(tone(lambda t: 140 * math.exp(-t * 8) + 60, 0.16, "sine"), attack=0.002, decay=0.05, release=0.03)
    return mix(gain(tick, 0.5), gain(tick, 0.4), gain(lowpass(clack, 4000), 0.7), thunk, at=[0.0, 0.05, 0.1, 0.1])


def sfx_crate_slide():
    # A wooden crate pushed along the floor: a rough scrape that judders as it catches and slips.
    sec = 0.5
    scrape = lowpass(highpass(noise(sec, wood_rng), 300), 1600)
    judder = [0.55 + 0.45 * abs(math.sin(2 * math.pi * 11 * i / RATE)) for i in range(n(sec))]
    scrape = env([a * b for a, b in zip(scrape, judder)], attack=0.03, release=0.18)
    groan = env(lowpass(tone(lambda t: 95 + 12 * math.sin(2 * math.pi * 4 * t), sec, "saw"), 600), attack=0.05,
                release=0.2)
    return mix(scrape, gain(groan, 0.35))


def sfx_crate_land():
    # The crate landing: a hollow wooden thud with a short box rattle after it.
    thud = wood_knock(0.3, 150, 14, 0.08)
    boom = env(lowpass(noise(0.12, wood_rng), 250), attack=0.001, decay=0.04, release=0.03)
    rattle = wood_knock(0.08, 420, 30, 0.015)
    return mix(thud, gain(boom, 0.9), gain(rattle, 0.35), at=[0.0, 0.0, 0.07])


def sfx_plank_creak():
    # A hanging plank taking weight or giving way: a slow stick-slip creak of wood on its chain.
    sec = 0.55
    pitch = lambda t: 170 + 60 * t + 25 * math.sin(2 * math.pi * 5 * t)
    creak = lowpass(tone(pitch, sec, "saw", vibrato=(23.0, 0.04)), 1800)
    grain = [0.35 + 0.65 * max(0.0, math.sin(2 * math.pi * 14 * i / RATE)) ** 3 for i in range(n(sec))]
    creak = env([a * b for a, b in zip(creak, grain)], attack=0.04, release=0.2)
    chink = env(highpass(noise(0.03, wood_rng), 3000), attack=0.0005, decay=0.006, release=0.01)
    return mix(creak, gain(chink, 0.3), at=[0.0, 0.02])


def sfx_plank_drop():
    # A loose plank hitting the ground: a flat wooden slap and the clatter of its far end.
    slap = wood_knock(0.25, 260, 20, 0.05)
    clatter = wood_knock(0.15, 340, 26, 0.03)
    tail = wood_knock(0.1, 300, 30, 0.02)
    return mix(slap, gain(clatter, 0.6), gain(tail, 0.3), at=[0.0, 0.06, 0.11])


EFFECTS = {
    "button": sfx_button,
    "splat": sfx_splat,
    "deadSfx": sfx_dead,
    "checkPoint": sfx_checkpoint,
    "dameSfx": sfx_damage,
    "star": sfx_star,
    "InDoor": sfx_in_door,
    "Victory": sfx_victory,
    "TargetDisplay": sfx_target_display,
    "blink": sfx_blink,
    "boom": sfx_boom,
    "enemyDeath": sfx_enemy_death,
    "screamingZone": sfx_screaming_zone,
    "water": sfx_water,
    "jump": sfx_jump,
    "ropeElevator": sfx_rope_elevator,
    "laserHit": sfx_laser_hit,
    "lightReceiver": sfx_light_receiver,
    "bump": sfx_bump,
    "bounce": sfx_bounce,
    "buttonPress": sfx_button_press,
    "buttonRelease": sfx_button_release,
    "gateMove": sfx_gate_move,
    "gateStop": sfx_gate_stop,
    "platformStart": sfx_platform_start,
    "platformStop": sfx_platform_stop,
    "leverOver": sfx_lever_over,
    "crateSlide": sfx_crate_slide,
    "crateLand": sfx_crate_land,
    "plankCreak": sfx_plank_creak,
    "plankDrop": sfx_plank_drop,
}

# ---------------------------------------------------------------- music


def place(track, part, start):
    o = n(start)
    for i, v in enumerate(part):
        if o + i < len(track):
            track[o + i] += v


def note_voice(name, sec, shape, duty=0.5, level=1.0, decay=None):
    if name == "R":
        return []
    return gain(env(tone(hz(name), sec, shape, duty=duty), attack=0.004, decay=decay,
                    release=min(0.05, sec / 3)), level)


def play_line(track, line, step, start, shape, duty=0.5, level=1.0, decay=None, gate=0.9):
    """line: space separated 'NOTE:steps' tokens on a grid of `step` seconds."""
    t = start
    for tok in line.split():
        name, steps = tok.split(":")
        d = int(steps) * step
        place(track, note_voice(name, d * gate, shape, duty, level, decay), t)
        t += d
    return t


def kick():
    return env(tone(lambda t: 120 * math.exp(-t * 30) + 45, 0.15, "sine"), attack=0.001, decay=0.05, release=0.03)


def hat():
    return env(highpass(noise(0.05), 6000), attack=0.0005, decay=0.012, release=0.01)


CHORDS = {"C": ["C", "E", "G"], "Am": ["A", "C", "E"], "F": ["F", "A", "C"], "G": ["G", "B", "D"],
          "Dm": ["D", "F", "A"], "A#": ["A#", "D", "F"], "Em": ["E", "G", "B"]}


def music_level():
    # 120 bpm, 16 bars of 4/4 = 32 s; C Am F G under a bouncy square lead.
    eighth = 0.25
    bar = 8 * eighth
    bars = 16
    track = [0.0] * n(bars * bar)
    phrase_a = ["E5:2 G5:2 C6:2 G5:2", "A5:3 G5:1 E5:2 C5:2", "F5:2 A5:2 C6:2 A5:2", "G5:3 F5:1 E5:2 D5:2"]
    phrase_b = ["E5:1 F5:1 G5:2 E5:2 C5:2", "A5:2 C6:2 B5:2 A5:2", "A5:2 G5:2 F5:2 A5:2", "G5:4 R:2 D5:2"]
    lead = phrase_a + phrase_b + phrase_a + phrase_b
    prog = ["C", "Am", "F", "G"] * 4
    for b in range(bars):
        t0 = b * bar
        duty = 0.25 if b < 8 else 0.5
        play_line(track, lead[b], eighth, t0, "square", duty=duty, level=0.28)
        root = CHORDS[prog[b]][0]
        bass = " ".join(f"{root}{2 if i % 2 == 0 else 3}:1" for i in range(8))
        play_line(track, bass, eighth, t0, "triangle", level=0.55, gate=0.8)
        if b >= 8:  # second half: a quiet sixteenth-note arpeggio joins in
            tones = [f"{p}5" for p in CHORDS[prog[b]]]
            arp = " ".join(f"{tones[i % 3]}:1" for i in range(16))
            play_line(track, arp, eighth / 2, t0, "square", duty=0.125, level=0.08, decay=0.05)
        for beat in range(4):
            if beat in (0, 2):
                place(track, gain(kick(), 0.6), t0 + beat * 2 * eighth)
            place(track, gain(hat(), 0.18), t0 + (beat * 2 + 1) * eighth)
    return lowpass(track, 7000)


def music_menu():
    # 96 bpm, 12 bars of 4/4 = 30 s; gentle triangle tune over a sine arpeggio.
    eighth = 60 / 96 / 2
    bar = 8 * eighth
    bars = 12
    track = [0.0] * n(bars * bar)
    prog = ["F", "C", "Dm", "A#"] * 3
    melody = ["A5:4 C6:2 A5:2 G5:4 F5:4", "G5:4 E5:4 C5:8", "D5:4 F5:2 A5:2 C6:4 A5:4", "A#5:4 A5:2 G5:2 F5:4 D5:4",
              "A5:4 C6:2 D6:2 C6:4 A5:4", "G5:6 A5:2 E5:8", "F5:4 A5:4 D6:4 C6:4", "A#5:4 D6:4 C6:8",
              "A5:4 G5:4 F5:4 A5:4", "G5:4 E5:2 G5:2 C6:8", "D6:4 C6:4 A5:4 F5:4", "G5:8 R:8"]
    for b in range(bars):
        t0 = b * bar
        play_line(track, melody[b], eighth / 2, t0, "triangle", level=0.4, gate=0.95)
        tones = CHORDS[prog[b]]
        octs = [f"{tones[0]}4", f"{tones[1]}4", f"{tones[2]}4", f"{tones[0]}5"]
        arp = " ".join(f"{octs[i % 4]}:1" for i in range(8))
        play_line(track, arp, eighth, t0, "sine", level=0.22, decay=0.25)
        play_line(track, f"{tones[0]}2:8", eighth, t0, "triangle", level=0.45, gate=0.97)
        for beat in range(4):
            place(track, gain(hat(), 0.06), t0 + (beat * 2 + 1) * eighth)
    return lowpass(track, 5000)


def write_music(name, x):
    wav = write_wav(name + ".wav", x)
    sox = shutil.which("sox")
    if sox:
        ogg = os.path.join(OUT, name + ".ogg")
        r = subprocess.run([sox, "-q", wav, "-C", "4", ogg], capture_output=True, text=True)
        if r.returncode == 0 and os.path.exists(ogg):
            os.remove(wav)
            print(f"converted {name}.ogg")
            return
        print(f"sox could not write OGG ({r.stderr.strip()}); kept {name}.wav")
    else:
        print(f"sox not found; kept {name}.wav")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, make in EFFECTS.items():
        write_wav(name + ".wav", make())
    write_music("music_menu", music_menu())
    write_music("music_level", music_level())
