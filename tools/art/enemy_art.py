#!/usr/bin/env python3
"""Writes the SVG sources of the bomb, enemy and prop sprites (assets/art/): the bomb and its
blast, the rolling, patrolling and climbing enemies and their death puff, the red and green
blocks, the rolling ball box, the bouncer's two frames, the updraft, the dropping and swinging
props and the backdrop planet. Same style as the rest: flat shapes, dark outline #1b1430;
hazards metal grey with red accents.
Run from the repository root, then tools/art/export.sh to refresh the PNGs.
"""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art")
INK = "#1b1430"
S = f'stroke="{INK}" stroke-width="3"'


def svg(name, w, h, body):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        f.write(body)
        f.write("</svg>\n")


def star_points(cx, cy, outer, inner, n, turn=0.0):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.pi * i / n + turn
        pts.append(f"{cx + r * math.sin(a):.1f},{cy - r * math.cos(a):.1f}")
    return " ".join(pts)


# Bomb, 80x80: a round iron bomb with a red band, a fuse and a spark (the body is a circle of
# radius 0.3 units around the sprite centre, 5 px low).
svg("bomb", 80, 80,
    f'<circle cx="40" cy="45" r="30" fill="#3b3d50" {S}/>\n'
    f'<path d="M12 52 Q40 62 68 52" fill="none" stroke="#e2453c" stroke-width="6"/>\n'
    '<circle cx="30" cy="35" r="7" fill="#8a8ca3" opacity="0.8"/>\n'
    f'<rect x="34" y="10" width="12" height="9" rx="2" fill="#6d6f86" {S}/>\n'
    '<path d="M40 10 Q44 2 54 5" fill="none" stroke="#a8713d" stroke-width="3"/>\n'
    f'<polygon points="{star_points(57, 6, 6, 2.5, 5)}" fill="#ffd23f"/>\n')

# The same bomb about to blow: glowing red, for the count-down's blinking.
svg("bomb_lit", 80, 80,
    '<circle cx="40" cy="45" r="36" fill="#ff5a3c" opacity="0.35"/>\n'
    f'<circle cx="40" cy="45" r="30" fill="#c23a34" {S}/>\n'
    f'<path d="M12 52 Q40 62 68 52" fill="none" stroke="#ffd23f" stroke-width="6"/>\n'
    '<circle cx="30" cy="35" r="7" fill="#ff9a8f" opacity="0.9"/>\n'
    f'<rect x="34" y="10" width="12" height="9" rx="2" fill="#6d6f86" {S}/>\n'
    '<path d="M40 10 Q44 2 54 5" fill="none" stroke="#a8713d" stroke-width="3"/>\n'
    f'<polygon points="{star_points(57, 6, 8, 3, 5)}" fill="#fff6c9"/>\n')

# Blast, 240x240: an orange star burst with a yellow heart and grey smoke puffs.
svg("bomb_blast", 240, 240,
    ''.join(f'<circle cx="{120 + 80 * math.cos(a):.0f}" cy="{120 + 80 * math.sin(a):.0f}" r="30" fill="#8a8ca3" opacity="0.7"/>\n'
            for a in (0.3, 1.5, 2.6, 3.8, 5.0))
    + f'<polygon points="{star_points(120, 120, 112, 60, 10)}" fill="#ff7a2f" {S}/>\n'
    + f'<polygon points="{star_points(120, 120, 70, 38, 10, 0.3)}" fill="#ffd23f"/>\n'
    + '<circle cx="120" cy="120" r="24" fill="#fff6c9"/>\n')

# Rolling enemy, 100x100: a spiked metal ball with one angry red eye (circle of radius 0.4).
spikes = "".join(
    f'<polygon points="{50 + 40 * math.cos(a - 0.22):.1f},{50 + 40 * math.sin(a - 0.22):.1f} '
    f'{50 + 49 * math.cos(a):.1f},{50 + 49 * math.sin(a):.1f} '
    f'{50 + 40 * math.cos(a + 0.22):.1f},{50 + 40 * math.sin(a + 0.22):.1f}" fill="#b9bbcc" {S}/>\n'
    for a in [i * math.pi / 4 for i in range(8)])
svg("enemy_round", 100, 100,
    spikes + f'<circle cx="50" cy="50" r="40" fill="#6d6f86" {S}/>\n'
    '<circle cx="38" cy="38" r="9" fill="#8a8ca3"/>\n'
    f'<circle cx="56" cy="50" r="13" fill="#ffffff" {S}/>\n'
    '<circle cx="59" cy="51" r="6" fill="#e2453c"/>\n'
    f'<path d="M42 34 L66 40" {S} fill="none"/>\n')

# Death puff, 120x120: a white cloud with purple shade and little gold stars.
svg("enemy_poof", 120, 120,
    ''.join(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#f2eefc" {S}/>\n'
            for cx, cy, r in ((40, 66, 24), (78, 62, 26), (60, 44, 24), (60, 78, 22)))
    + '<circle cx="60" cy="62" r="20" fill="#d8d0f0"/>\n'
    + ''.join(f'<polygon points="{star_points(x, y, 9, 4, 5)}" fill="#ffd23f" {S}/>\n'
              for x, y in ((18, 26), (100, 24), (104, 96), (14, 98))))

# Patrolling enemy, 100x80: a metal beetle with red shell stripe and legs (walks on its bottom edge).
legs = "".join(f'<path d="M{x} 58 L{x - 6} 76" {S} fill="none"/>\n' for x in (30, 50, 70))
svg("enemy_patrol", 100, 80,
    legs + f'<path d="M10 60 Q10 14 50 14 Q90 14 90 60 Z" fill="#6d6f86" {S}/>\n'
    '<path d="M50 16 L50 60" stroke="#e2453c" stroke-width="6"/>\n'
    f'<circle cx="82" cy="46" r="9" fill="#ffffff" {S}/>\n'
    '<circle cx="85" cy="46" r="4" fill="#e2453c"/>\n')

# Climbing spider, 100x100, two frames (legs out, legs tucked) for its way down and up.
for i, reach in enumerate((46, 38)):
    lines = ""
    for side in (-1, 1):
        for k, a in enumerate((-0.7, -0.2, 0.3, 0.8)):
            x1 = 50 + side * 14
            y1 = 52 + k * 4 - 6
            x2 = 50 + side * reach * math.cos(a)
            y2 = 52 + reach * math.sin(a) * 0.9
            lines += f'<path d="M{x1:.0f} {y1:.0f} Q{(x1 + x2) / 2:.0f} {min(y1, y2) - 14:.0f} {x2:.0f} {y2:.0f}" {S} fill="none"/>\n'
    svg(f"spider_{i}", 100, 100,
        '<path d="M50 0 L50 30" stroke="#d8d0f0" stroke-width="2"/>\n' + lines
        + f'<ellipse cx="50" cy="54" rx="20" ry="22" fill="#3b3d50" {S}/>\n'
        + '<circle cx="43" cy="50" r="5" fill="#e2453c"/><circle cx="57" cy="50" r="5" fill="#e2453c"/>\n')

# Red and green blocks, 100x100: one stone block, lit red (dangerous) or green (safe). Their
# file names are the names the game reads ("Base04_RED").
for name, fill, light, mark in (
        ("Base04_RED", "#c23a34", "#ff7b70", f'<path d="M34 34 L66 66 M66 34 L34 66" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'),
        ("Base04_GREEN", "#3f9a4a", "#8fe08a", f'<path d="M32 52 L45 65 L70 36" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>')):
    svg(name, 100, 100,
        f'<rect x="3" y="3" width="94" height="94" rx="10" fill="{fill}" {S}/>\n'
        f'<rect x="12" y="10" width="76" height="10" rx="5" fill="{light}"/>\n' + mark + "\n")

# Rolling ball box, 200x200: a round wooden drum seen end-on (a circle of radius 0.97 units).
svg("ball_box", 200, 200,
    f'<circle cx="100" cy="100" r="97" fill="#a8713d" {S}/>\n'
    f'<circle cx="100" cy="100" r="70" fill="#c48a4e" {S}/>\n'
    f'<circle cx="100" cy="100" r="40" fill="#a8713d" {S}/>\n'
    f'<path d="M100 5 L100 195 M5 100 L195 100" stroke="{INK}" stroke-width="4"/>\n'
    f'<circle cx="100" cy="100" r="10" fill="#ffd23f" {S}/>\n')

# Bouncer, 100x60, two frames: a red mushroom spring at rest, and squashed as it throws.
for i, (cap_y, stem_h) in enumerate(((8, 30), (22, 16))):
    svg(f"bouncer_{i}", 100, 60,
        f'<rect x="10" y="50" width="80" height="8" rx="3" fill="#6d6f86" {S}/>\n'
        f'<path d="M32 {58 - stem_h - 4} L38 50 L62 50 L68 {58 - stem_h - 4}" fill="#f2eefc" {S}/>\n'
        f'<path d="M6 {cap_y + 26} Q6 {cap_y} 50 {cap_y} Q94 {cap_y} 94 {cap_y + 26} Z" fill="#e2453c" {S}/>\n'
        f'<circle cx="32" cy="{cap_y + 14}" r="6" fill="#ffffff"/><circle cx="64" cy="{cap_y + 10}" r="7" fill="#ffffff"/>\n')

# Updraft, 100x100: pale cyan wind arrows rising; tiles both ways.
arrows = "".join(
    f'<path d="M{x} {y + 22} L{x} {y} M{x - 9} {y + 9} L{x} {y} L{x + 9} {y + 9}" stroke="#a8f0ff" stroke-width="4" '
    'stroke-linecap="round" fill="none" opacity="0.85"/>\n'
    for x, y in ((25, 14), (75, 64), (75, 10), (25, 62)))
svg("updraft", 100, 100,
    '<rect x="0" y="0" width="100" height="100" fill="#7fe3ff" opacity="0.22"/>\n' + arrows)

# Dropping prop, 120x60: a cracked stone ledge that falls once touched.
svg("prop_drop", 120, 60,
    f'<path d="M4 8 L116 8 L108 52 L12 52 Z" fill="#8a8ca3" {S}/>\n'
    '<rect x="8" y="8" width="104" height="8" fill="#4caf50"/>\n'
    f'<path d="M58 16 L52 30 L62 38 L56 52" fill="none" {S}/>\n')

# Swinging prop, 60x200: a lantern on a chain; the chain's top is the swing's hinge, so the
# scene hangs the sprite one unit below the turning object.
svg("prop_swing", 60, 200,
    ''.join(f'<ellipse cx="30" cy="{10 + 18 * k}" rx="5" ry="9" fill="none" stroke="#6d6f86" stroke-width="3"/>\n'
            for k in range(8))
    + f'<rect x="12" y="148" width="36" height="44" rx="6" fill="#ffd23f" {S}/>\n'
    + f'<path d="M8 150 L30 134 L52 150 Z" fill="#3b3d50" {S}/>\n'
    + '<circle cx="30" cy="170" r="9" fill="#fff6c9"/>\n')

# Backdrop planet, 200x200: a purple planet with a gold ring.
svg("planet", 200, 200,
    f'<ellipse cx="100" cy="100" rx="96" ry="26" fill="none" stroke="#ffd23f" stroke-width="8" opacity="0.9"/>\n'
    f'<circle cx="100" cy="100" r="62" fill="#6a4fb3" {S}/>\n'
    '<path d="M48 78 Q100 64 152 80" stroke="#8d73d6" stroke-width="10" fill="none"/>\n'
    '<path d="M44 112 Q100 126 156 110" stroke="#5a3f9e" stroke-width="12" fill="none"/>\n'
    f'<path d="M4 100 Q100 140 196 100" fill="none" stroke="#ffd23f" stroke-width="8"/>\n')
