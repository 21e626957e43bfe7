#!/usr/bin/env python3
"""Writes the SVG sources of the night-hills backdrop set that Levels 2-7 share (assets/art/):
a sky gradient, the plain sky above it for tall levels, a star field, far and near hills and
the moon. Same style as Level_1's sky and hills, but every piece repeats without a seam: the
sky's columns are all alike, the stars keep clear of the picture's edges, and the hills are
sums of waves whose periods divide the picture's width, so both ends meet at the same height
and slope. Run from the repository root, then tools/art/export.sh to refresh the PNGs.
"""
import math
import os
import random

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art")
INK = "#1b1430"
TOP = "#0a0f33"


def svg(name, w, h, body, comment):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        f.write(f"  <!-- {comment} -->\n")
        f.write(body)
        f.write("</svg>\n")


def ridge(width, base, waves, step=8):
    """A hill line across `width` as "x,y" points: base plus waves (amplitude, repeats, phase);
    whole repeats over the width make the two ends meet."""
    pts = []
    for x in range(0, width + 1, step):
        y = base + sum(a * math.sin(2 * math.pi * k * x / width + p) for a, k, p in waves)
        pts.append(f"{x} {y:.1f}")
    return pts


# Sky gradient, 480x1080: one screen high, the same in every column, so it tiles sideways.
svg("backdrop_sky", 480, 1080,
    '  <defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
    f'<stop offset="0" stop-color="{TOP}"/><stop offset="0.55" stop-color="#26196a"/>'
    '<stop offset="1" stop-color="#5b2f86"/></linearGradient></defs>\n'
    '  <rect width="480" height="1080" fill="url(#sky)"/>\n',
    "Night sky gradient of the Levels 2-7 backdrop; every column alike, so it tiles sideways.")

# The sky above one screen: the gradient's top colour, tiles both ways.
svg("backdrop_sky_top", 480, 270, f'  <rect width="480" height="270" fill="{TOP}"/>\n',
    "Plain night sky above the gradient, for levels taller than one screen; tiles both ways.")

# Star field, 960x540, transparent: every star keeps 20 px from the edges, so it tiles both ways.
rng = random.Random(22)
stars = []
for _ in range(34):
    x, y = rng.uniform(20, 940), rng.uniform(20, 520)
    if rng.random() < 0.55:
        stars.append(f'  <circle cx="{x:.0f}" cy="{y:.0f}" r="2.5" fill="#fff6d0"/>\n')
    else:
        stars.append(f'  <circle cx="{x:.0f}" cy="{y:.0f}" r="1.8" fill="#b9b3ff"/>\n')
for _ in range(4):
    x, y, s = rng.uniform(40, 920), rng.uniform(40, 500), rng.choice([1.0, 0.6])
    stars.append(f'  <path transform="translate({x:.0f} {y:.0f}) scale({s})" '
                 'd="M0 -14 Q2 -2 14 0 Q2 2 0 14 Q-2 2 -14 0 Q-2 -2 0 -14 Z" fill="#ffd94a"/>\n')
svg("backdrop_stars", 960, 540, "".join(stars),
    "Stars of the Levels 2-7 backdrop, transparent; nothing touches the edges, so it tiles both ways.")

# Far hills, 1920x400: two flat purple ridges as in Level_1's sky, repeating every 1920 px.
far1 = ridge(1920, 130, [(40, 3, 0.4), (22, 7, 1.9), (10, 11, 0.3)])
far2 = ridge(1920, 230, [(34, 4, 2.2), (18, 9, 0.8)])
svg("backdrop_far_hills", 1920, 400,
    f'  <path d="M{" L".join(far1)} V400 H0 Z" fill="#3b2370"/>\n'
    f'  <path d="M{" L".join(far2)} V400 H0 Z" fill="#2a1856"/>\n',
    "Far hills of the Levels 2-7 backdrop, transparent above; the ends meet, so it tiles sideways.")

# Near hills, 1920x540: Level_1's two blue ridges with outlines and a few pines.
near1 = ridge(1920, 230, [(55, 2, 1.1), (30, 5, 0.2), (12, 12, 2.5)])
near2 = ridge(1920, 350, [(38, 3, 2.7), (20, 7, 1.3)])
trees = []
for x in (300, 340, 1010, 1600, 1636):
    h = rng.choice([46, 52, 64, 70])
    y = 350 + sum(a * math.sin(2 * math.pi * k * x / 1920 + p) for a, k, p in [(38, 3, 2.7), (20, 7, 1.3)])
    trees.append(f'<path d="M{x} {y + 6:.0f} l{h * 0.35:.0f} -{h} {h * 0.35:.0f} {h} Z"/>')
svg("backdrop_hills", 1920, 540,
    '  <defs>\n'
    '    <linearGradient id="h1" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2f5a78"/>'
    '<stop offset="1" stop-color="#1c2f52"/></linearGradient>\n'
    '    <linearGradient id="h2" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#24466a"/>'
    '<stop offset="1" stop-color="#141f40"/></linearGradient>\n'
    '  </defs>\n'
    f'  <path d="M-10 {near1[0].split()[1]} L{" L".join(near1)} L1930 {near1[-1].split()[1]} V560 H-10 Z" '
    f'fill="url(#h1)" stroke="{INK}" stroke-width="6"/>\n'
    f'  <path d="M-10 {near2[0].split()[1]} L{" L".join(near2)} L1930 {near2[-1].split()[1]} V560 H-10 Z" '
    f'fill="url(#h2)" stroke="{INK}" stroke-width="6"/>\n'
    f'  <g fill="#17304d" stroke="{INK}" stroke-width="4">{"".join(trees)}</g>\n',
    "Near hills of the Levels 2-7 backdrop, transparent above; the ends meet, so it tiles sideways.")

# Moon, 440x440: Level_1's moon with its glow, placed once per level.
svg("moon", 440, 440,
    '  <defs><radialGradient id="g" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff2c0" '
    'stop-opacity="0.45"/><stop offset="1" stop-color="#fff2c0" stop-opacity="0"/></radialGradient></defs>\n'
    '  <circle cx="220" cy="220" r="220" fill="url(#g)"/>\n'
    '  <circle cx="220" cy="220" r="86" fill="#fff0c2" stroke="#e8c98a" stroke-width="6"/>\n'
    '  <circle cx="190" cy="200" r="16" fill="#ecd6a0"/><circle cx="250" cy="250" r="11" fill="#ecd6a0"/>\n'
    '  <circle cx="245" cy="185" r="7" fill="#ecd6a0"/>\n',
    "The moon with its glow, placed once in a level's sky.")
