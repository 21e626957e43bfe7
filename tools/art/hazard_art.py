#!/usr/bin/env python3
"""Writes the SVG sources of the hazard sprites (assets/art/): the hammer and the block below
it, arrows, bullets, falling stones, wooden stakes, the blood drop of projectile hits and the
three looks of a cloud platform (resting, fading, forming). Same style as the rest: flat
shapes, dark outline #1b1430; hazards metal grey with red accents.
Run from the repository root, then tools/art/export.sh to refresh the PNGs.
"""
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art")
INK = "#1b1430"


def svg(name, w, h, body):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        f.write(body)
        f.write("</svg>\n")


# Hammer, 180x100: a steel head with red warning bands and a flat striking face at the bottom.
svg("hammer", 180, 100,
    f'<rect x="4" y="4" width="172" height="80" rx="8" fill="#6d6f86" stroke="{INK}" stroke-width="4"/>\n'
    f'<rect x="10" y="10" width="160" height="12" rx="4" fill="#9ea0b8"/>\n'
    + "".join(f'<path d="M{x} 30 L{x + 16} 30 L{x + 4} 70 L{x - 12} 70 Z" fill="#e2453c"/>\n'
              for x in range(30, 170, 36))
    + f'<rect x="2" y="78" width="176" height="18" rx="3" fill="#44465a" stroke="{INK}" stroke-width="4"/>\n')
# The block below a hammer ("Down Hammer"), 180x50: a dark anvil plate with a red edge.
svg("hammer_base", 180, 50,
    f'<rect x="3" y="8" width="174" height="39" rx="5" fill="#44465a" stroke="{INK}" stroke-width="4"/>\n'
    f'<rect x="3" y="3" width="174" height="12" rx="4" fill="#e2453c" stroke="{INK}" stroke-width="4"/>\n'
    f'<rect x="20" y="24" width="140" height="6" rx="3" fill="#6d6f86"/>\n')
# Arrow, 80x16, pointing right: a steel tip, a wooden shaft and red fletching.
svg("arrow", 80, 16,
    f'<rect x="12" y="6" width="52" height="4" fill="#a8713d" stroke="{INK}" stroke-width="1.5"/>\n'
    f'<path d="M62 2 L78 8 L62 14 Z" fill="#9ea0b8" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>\n'
    f'<path d="M2 2 L16 8 L2 14 L8 8 Z" fill="#e2453c" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>\n')
# Bullet, 28x28: a hot red ball with a bright core.
svg("bullet", 28, 28,
    '<defs><radialGradient id="b"><stop offset="0" stop-color="#fff2c4"/><stop offset="0.45" stop-color="#ff7a3d"/>'
    '<stop offset="1" stop-color="#c4202f"/></radialGradient></defs>\n'
    f'<circle cx="14" cy="14" r="11" fill="url(#b)" stroke="{INK}" stroke-width="3"/>\n')
# Falling stone, 70x70: a rough grey rock with a crack.
svg("stone", 70, 70,
    f'<path d="M14 16 L34 4 L56 10 L66 32 L60 56 L38 66 L14 60 L4 38 Z" fill="#7a7486" stroke="{INK}" '
    f'stroke-width="4" stroke-linejoin="round"/>\n'
    '<path d="M18 20 L34 10 L50 14" fill="none" stroke="#a39cb0" stroke-width="5" stroke-linecap="round"/>\n'
    f'<path d="M30 34 L40 42 L36 54" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>\n')
# Wooden stake, 30x140: sharpened at the top, red-stained tip.
svg("wood_stake", 30, 140,
    f'<path d="M4 136 L4 30 L15 3 L26 30 L26 136 Z" fill="#a8713d" stroke="{INK}" stroke-width="3" '
    f'stroke-linejoin="round"/>\n'
    '<path d="M9 30 L15 14 L21 30 Z" fill="#e2453c"/>\n'
    '<path d="M10 50 V128 M19 60 V120" stroke="#7d5028" stroke-width="3" stroke-linecap="round"/>\n')
# Blood drop, 24x24: the particle of a projectile's hit.
svg("blood_drop", 24, 24,
    f'<path d="M12 2 C18 10 21 14 21 16 A9 9 0 0 1 3 16 C3 14 6 10 12 2 Z" fill="#c4202f" stroke="{INK}" '
    f'stroke-width="2"/>\n'
    '<circle cx="9" cy="15" r="2.5" fill="#ff8a8a"/>\n')

# Cloud platform, 240x80: a flat-bottomed cloud to stand on, with a pale rim where feet go.
CLOUD = ("M20 70 C4 70 2 46 20 42 C18 22 44 14 58 28 C66 6 104 4 116 26 C128 8 164 10 170 30 "
         "C190 18 224 28 220 46 C238 48 240 70 222 70 Z")


def cloud(name, opacity, dash, note):
    stroke_extra = f' stroke-dasharray="{dash}"' if dash else ""
    svg(name, 240, 80,
        f'<!-- {note} -->\n'
        '<defs><linearGradient id="c" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/>'
        '<stop offset="1" stop-color="#b9b2ea"/></linearGradient></defs>\n'
        f'<g opacity="{opacity}">\n'
        f'<path d="{CLOUD}" fill="url(#c)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"{stroke_extra}/>\n'
        '<path d="M26 64 H214" stroke="#8c84c8" stroke-width="5" stroke-linecap="round"/>\n'
        '<path d="M64 30 C74 16 98 14 110 24" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>\n'
        '</g>\n')


cloud("cloud_platform", 1.0, None, "Cloud platform, resting: solid, the player can stand on it.")
cloud("cloud_platform_fade", 0.35, "10 8", "Cloud platform, giving way: faint and broken, the player falls through.")
cloud("cloud_platform_form", 0.7, "22 6", "Cloud platform, forming again: solid already, not yet whole.")
