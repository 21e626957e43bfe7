#!/usr/bin/env python3
"""Writes the SVG sources of the mechanism sprites (assets/art/): the floor button's five
frames, the laser beam and its glow, the laser emitter, the lever, gates, keys, conveyor links,
trap and bridge flaps and the pulley. Same style as the rest: flat shapes, dark outline #1b1430.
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


# Floor button, 100x40: a metal base with a cap that sinks from fully up (0) to down (4). Each
# kind of button has its own cap: red works while something stands on it (button_), blue goes
# down once and stays (button_once_), amber comes back up slowly after it is left (button_slow_).
for prefix, cap, shine in (("button_", "#e2453c", "#ff9a8f"), ("button_once_", "#3c7fe2", "#a8ccff"),
                           ("button_slow_", "#f0a020", "#ffdc8f")):
    for i in range(5):
        sink = i * 4
        cap_top = 6 + sink
        body = (
            f'<rect x="4" y="26" width="92" height="12" rx="3" fill="#6d6f86" stroke="{INK}" stroke-width="3"/>\n'
            f'<rect x="18" y="{cap_top}" width="64" height="{max(6, 24 - sink)}" rx="6" fill="{cap}" stroke="{INK}" stroke-width="3"/>\n'
            f'<rect x="26" y="{cap_top + 3}" width="24" height="4" rx="2" fill="{shine}"/>\n'
        )
        svg(f"{prefix}{i}", 100, 40, body)

# Laser beam, 64x16: a hot core with a soft red edge; tiles along the beam.
svg("laser_beam", 64, 16,
    '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
    '<stop offset="0" stop-color="#ff2a4f" stop-opacity="0"/><stop offset="0.35" stop-color="#ff3d5a"/>'
    '<stop offset="0.5" stop-color="#fff2f4"/><stop offset="0.65" stop-color="#ff3d5a"/>'
    '<stop offset="1" stop-color="#ff2a4f" stop-opacity="0"/></linearGradient></defs>\n'
    '<rect x="0" y="0" width="64" height="16" fill="url(#g)"/>\n'
    '<rect x="6" y="7" width="14" height="2" fill="#ffffff" opacity="0.8"/>\n'
    '<rect x="38" y="7" width="10" height="2" fill="#ffffff" opacity="0.6"/>\n')
svg("laser_glow", 48, 48,
    '<defs><radialGradient id="r"><stop offset="0" stop-color="#ffffff"/><stop offset="0.3" stop-color="#ff6b7f"/>'
    '<stop offset="1" stop-color="#ff2a4f" stop-opacity="0"/></radialGradient></defs>\n'
    '<circle cx="24" cy="24" r="24" fill="url(#r)"/>\n')
# Laser emitter, 60x50, nozzle pointing right.
svg("laser_emitter", 60, 50,
    f'<rect x="4" y="6" width="36" height="38" rx="6" fill="#6d6f86" stroke="{INK}" stroke-width="3"/>\n'
    f'<rect x="38" y="16" width="18" height="18" rx="3" fill="#44465a" stroke="{INK}" stroke-width="3"/>\n'
    f'<circle cx="20" cy="25" r="7" fill="#e2453c" stroke="{INK}" stroke-width="3"/>\n')
# Lever, 30x120: a wooden handle with a red knob, hinge at the bottom (pivot of the sprite is
# its centre; the scene puts the hinge anchor 0.5 below).
svg("lever", 30, 120,
    f'<rect x="10" y="20" width="10" height="96" rx="4" fill="#a8713d" stroke="{INK}" stroke-width="3"/>\n'
    f'<circle cx="15" cy="16" r="12" fill="#e2453c" stroke="{INK}" stroke-width="3"/>\n')
svg("lever_base", 80, 40,
    f'<path d="M6 38 Q40 -4 74 38 Z" fill="#6d6f86" stroke="{INK}" stroke-width="3"/>\n'
    f'<circle cx="40" cy="26" r="6" fill="#ffd23f" stroke="{INK}" stroke-width="3"/>\n')
# Gate, 40x200: metal bars in a frame.
bars = "".join(f'<rect x="{x}" y="10" width="5" height="180" fill="#8a8ca3"/>\n' for x in (11, 24))
svg("gate", 40, 200,
    f'<rect x="3" y="3" width="34" height="194" rx="4" fill="#44465a" stroke="{INK}" stroke-width="3"/>\n' + bars +
    f'<rect x="3" y="90" width="34" height="14" fill="#e2453c" stroke="{INK}" stroke-width="3"/>\n')
# Metal slab platform, 300x40, for moving platforms (hazard-free grey with yellow stripes).
stripes = "".join(f'<path d="M{x} 36 L{x + 12} 24 L{x + 22} 24 L{x + 10} 36 Z" fill="#ffd23f"/>\n' for x in range(16, 280, 36))
svg("platform_metal", 300, 40,
    f'<rect x="3" y="3" width="294" height="34" rx="6" fill="#6d6f86" stroke="{INK}" stroke-width="3"/>\n'
    f'<rect x="8" y="6" width="284" height="8" rx="3" fill="#9ea0b8"/>\n' + stripes)
# Conveyor link, 50x30.
svg("conveyor_link", 50, 30,
    f'<rect x="3" y="3" width="44" height="24" rx="8" fill="#44465a" stroke="{INK}" stroke-width="3"/>\n'
    f'<path d="M16 9 L28 15 L16 21 Z" fill="#ffd23f"/>\n')
# Key, 80x40, gold like the stars.
svg("key", 80, 40,
    f'<circle cx="18" cy="20" r="14" fill="#ffd23f" stroke="{INK}" stroke-width="3"/>\n'
    f'<circle cx="18" cy="20" r="5" fill="#2e2a74"/>\n'
    f'<path d="M31 16 H76 V24 H70 V32 H62 V24 H54 V30 H46 V24 H31 Z" fill="#ffd23f" stroke="{INK}" stroke-width="3"/>\n')
# Trap flap, 150x30: a wooden flap hinged at its left end (bolt).
# Trap flap, 160x30 (1.6 wide): a rotten grey board with a crack and red warning chevrons, its
# hinge bolt at the left end: it swings open under the player, so it must never read as the
# sturdy bridge flap below.
chevrons = "".join(
    f'<path d="M{x} 8 L{x + 8} 15 L{x} 22 L{x + 7} 22 L{x + 15} 15 L{x + 7} 8 Z" fill="#e2453c"/>\n'
    for x in (40, 66, 92, 118))
svg("trap_flap", 160, 30,
    f'<rect x="3" y="5" width="154" height="20" rx="3" fill="#7d7163" stroke="{INK}" stroke-width="3"/>\n'
    + chevrons +
    f'<path d="M30 6 L36 13 L31 17 L38 24" stroke="{INK}" stroke-width="2.5" fill="none"/>\n'
    f'<path d="M140 6 L134 12 L139 16 L133 24" stroke="{INK}" stroke-width="2.5" fill="none"/>\n'
    f'<circle cx="14" cy="15" r="5" fill="#e2453c" stroke="{INK}" stroke-width="2"/>\n')
# Bridge flap, 220x30 (2.2 wide): a sturdy plank with two iron bands and a gold hinge bolt at the
# left end; a pair of them lie flat as a bridge while their button is held down.
svg("bridge_flap", 220, 30,
    f'<rect x="3" y="4" width="214" height="22" rx="4" fill="#c98b4a" stroke="{INK}" stroke-width="3"/>\n'
    '<path d="M30 10 H200 M30 20 H200" stroke="#8a5a2b" stroke-width="2"/>\n'
    f'<rect x="70" y="4" width="10" height="22" fill="#6d6f86" stroke="{INK}" stroke-width="2"/>\n'
    f'<rect x="160" y="4" width="10" height="22" fill="#6d6f86" stroke="{INK}" stroke-width="2"/>\n'
    f'<circle cx="15" cy="15" r="6" fill="#ffd23f" stroke="{INK}" stroke-width="2"/>\n')
# Pulley wheel, 80x80.
spokes = "".join(f'<rect x="37" y="8" width="6" height="64" fill="{INK}" transform="rotate({a} 40 40)"/>\n' for a in (0, 60, 120))
svg("pulley", 80, 80,
    f'<circle cx="40" cy="40" r="36" fill="#6d6f86" stroke="{INK}" stroke-width="4"/>\n' + spokes +
    f'<circle cx="40" cy="40" r="9" fill="#ffd23f" stroke="{INK}" stroke-width="3"/>\n')
# Crate, 100x100 (a box for buttons).
svg("crate", 100, 100,
    f'<rect x="3" y="3" width="94" height="94" rx="6" fill="#c98b4a" stroke="{INK}" stroke-width="4"/>\n'
    f'<path d="M12 12 L88 88 M88 12 L12 88" stroke="#8a5a2b" stroke-width="8"/>\n'
    f'<rect x="12" y="12" width="76" height="76" fill="none" stroke="#8a5a2b" stroke-width="6"/>\n')
# Boulder, 100x100.
svg("boulder", 100, 100,
    f'<path d="M50 4 C78 4 96 22 96 52 C96 80 76 96 50 96 C22 96 4 80 4 50 C4 22 22 4 50 4 Z" fill="#7d7a8c" stroke="{INK}" stroke-width="4"/>\n'
    '<path d="M24 30 Q34 20 46 26" stroke="#a5a2b5" stroke-width="6" fill="none"/>\n'
    '<circle cx="64" cy="64" r="6" fill="#5f5c6e"/><circle cx="36" cy="70" r="4" fill="#5f5c6e"/>\n')
# Crusher jaw, 180x100: a steel block of a crusher with warning stripes and teeth on both faces
# (the same sprite serves the left and the right jaw).
jaw_stripes = "".join(
    f'<path d="M{x} 86 L{x + 26} 26 L{x + 42} 26 L{x + 16} 86 Z" fill="#ffd23f" opacity="0.85"/>\n'
    for x in range(30, 140, 36))
teeth = "".join(
    f'<path d="M20 {y} L4 {y + 10} L20 {y + 20} Z M160 {y} L176 {y + 10} L160 {y + 20} Z" fill="#c9cbe0" stroke="{INK}" stroke-width="2"/>\n'
    for y in range(10, 80, 24))
svg("crusher_jaw", 180, 100,
    teeth + f'<rect x="18" y="4" width="144" height="92" rx="8" fill="#55576e" stroke="{INK}" stroke-width="4"/>\n'
    f'<rect x="28" y="12" width="124" height="76" rx="5" fill="#6d6f86"/>\n' + jaw_stripes +
    f'<rect x="28" y="12" width="124" height="10" rx="4" fill="#9ea0b8"/>\n')
# Chain, 20x50: two links, tiles vertically (hangers of the chained planks).
svg("chain", 20, 50,
    f'<rect x="4" y="2" width="12" height="22" rx="6" fill="none" stroke="{INK}" stroke-width="5"/>\n'
    f'<rect x="4" y="2" width="12" height="22" rx="6" fill="none" stroke="#9ea0b8" stroke-width="2.5"/>\n'
    f'<rect x="7.5" y="22" width="5" height="26" rx="2.5" fill="#9ea0b8" stroke="{INK}" stroke-width="2"/>\n')
# Hung plank, 300x40: a wooden plank with an iron shackle near each end, where a chain holds it.
svg("plank_hung", 300, 40,
    f'<rect x="3" y="8" width="294" height="28" rx="5" fill="#a8713d" stroke="{INK}" stroke-width="3"/>\n'
    '<path d="M20 18 H130 M170 26 H280" stroke="#8a5a2b" stroke-width="3"/>\n'
    + "".join(f'<rect x="{x}" y="3" width="24" height="36" rx="4" fill="#6d6f86" stroke="{INK}" stroke-width="3"/>\n'
              f'<circle cx="{x + 12}" cy="14" r="4" fill="#ffd23f" stroke="{INK}" stroke-width="2"/>\n' for x in (10, 266)))
# Girder, 100x40: a steel beam piece the chains hang from; tiles along x.
svg("girder", 100, 40,
    f'<rect x="0" y="3" width="100" height="34" fill="#6d6f86" stroke="{INK}" stroke-width="3"/>\n'
    f'<path d="M4 34 L50 6 L96 34" fill="none" stroke="#44465a" stroke-width="5"/>\n'
    f'<rect x="0" y="3" width="100" height="7" fill="#9ea0b8"/>\n')
# Vine curtain, 100x400: hanging leaves the player can walk through (a box cannot).
vines = ""
for i, x in enumerate(range(8, 100, 14)):
    length = 392 - (i % 3) * 26
    vines += f'<path d="M{x} 0 Q{x + 6} {length / 3} {x - 2} {length * 2 / 3} T{x + 2} {length}" fill="none" stroke="#2f7a3a" stroke-width="5"/>\n'
    for y in range(30 + (i % 2) * 18, length - 10, 44):
        side = 1 if (y // 44 + i) % 2 else -1
        vines += (f'<ellipse cx="{x + side * 7}" cy="{y}" rx="8" ry="4.5" fill="#4fae52" stroke="{INK}" stroke-width="1.5" '
                  f'transform="rotate({side * 30} {x + side * 7} {y})"/>\n')
svg("vine_curtain", 100, 400,
    f'<rect x="0" y="0" width="100" height="10" fill="#6b4a2b" stroke="{INK}" stroke-width="2"/>\n' + vines)
# Rope elevator platform, 300x40: a steel tray with a hook ring in the middle, where its chain hangs.
svg("elevator_platform", 300, 40,
    f'<rect x="3" y="14" width="294" height="23" rx="4" fill="#6d6f86" stroke="{INK}" stroke-width="3"/>\n'
    f'<rect x="3" y="14" width="294" height="7" rx="3" fill="#9ea0b8"/>\n'
    + "".join(f'<circle cx="{x}" cy="29" r="3" fill="#44465a"/>\n' for x in (20, 80, 220, 280))
    + f'<circle cx="150" cy="9" r="7" fill="none" stroke="{INK}" stroke-width="5"/>\n'
    f'<circle cx="150" cy="9" r="7" fill="none" stroke="#ffd23f" stroke-width="2.5"/>\n')
# Mirror, 20x200: silvered glass in a dark frame with a diagonal shine; the light ray reflects off it.
svg("mirror", 20, 200,
    '<defs><linearGradient id="m" x1="0" y1="0" x2="1" y2="0">'
    '<stop offset="0" stop-color="#8fd7ff"/><stop offset="0.5" stop-color="#eafaff"/>'
    '<stop offset="1" stop-color="#8fd7ff"/></linearGradient></defs>\n'
    f'<rect x="2" y="2" width="16" height="196" rx="4" fill="url(#m)" stroke="{INK}" stroke-width="3"/>\n'
    '<path d="M6 40 L14 24 M6 120 L14 104" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>\n')
# Light receiver, 60x60, dark and lit: a crystal in a metal socket that glows gold while the ray is on it.
for name, crystal, glow in (("receiver_off", "#4a4f7a", ""),
                            ("receiver_on", "#ffd23f",
                             '<circle cx="30" cy="26" r="27" fill="#ffe98a" opacity="0.45"/>\n')):
    svg(name, 60, 60, glow +
        f'<rect x="8" y="40" width="44" height="17" rx="4" fill="#6d6f86" stroke="{INK}" stroke-width="3"/>\n'
        f'<path d="M30 4 L46 24 L30 44 L14 24 Z" fill="{crystal}" stroke="{INK}" stroke-width="3"/>\n'
        '<path d="M30 10 L38 22" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>\n')
# Silk strand, 20x200, shown and hidden: a bright thread between two knots; hidden leaves the knots.
knots = (f'<circle cx="10" cy="6" r="4" fill="#e8e4ff" stroke="{INK}" stroke-width="2"/>\n'
         f'<circle cx="10" cy="194" r="4" fill="#e8e4ff" stroke="{INK}" stroke-width="2"/>\n')
svg("silk", 20, 200,
    '<path d="M10 6 Q14 100 10 194" fill="none" stroke="#1b1430" stroke-width="4"/>\n'
    '<path d="M10 6 Q14 100 10 194" fill="none" stroke="#f4f1ff" stroke-width="2"/>\n' + knots)
svg("silk_none", 20, 200, knots)
# Loose block, 100x100: a cracked stone block that drops once the player touches it.
svg("loose_block", 100, 100,
    f'<rect x="3" y="3" width="94" height="94" rx="8" fill="#8b7f99" stroke="{INK}" stroke-width="4"/>\n'
    f'<rect x="10" y="10" width="80" height="12" rx="5" fill="#a89cb6"/>\n'
    f'<path d="M28 3 L40 36 L30 58 L46 97 M70 3 L62 30 L78 52" fill="none" stroke="{INK}" stroke-width="3"/>\n')
