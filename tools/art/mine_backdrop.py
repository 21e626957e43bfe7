#!/usr/bin/env python3
"""Writes assets/art/background_mine.svg, the backdrop of the mine (Level_8).

One 1920x1080 tile (19.2 x 10.8 units) that repeats seamlessly both ways: rock strata run
the full width, and every rock, timber frame, lantern and ore vein that crosses an edge is
drawn again one tile over, so a tiled sprite shows no seam. Dark and low in contrast so the
ground, the mechanisms and the player read in front of it. Deterministic: a fixed seed.

Usage: python3 tools/art/mine_backdrop.py && tools/art/export.sh
"""
import os
import random

W, H = 1920, 1080
OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art",
                                    "background_mine.svg"))
OUTLINE = "#1b1430"
rng = random.Random(8)


def wrapped(draw, x, y, w, h):
    """Draws at (x, y) and again one tile over wherever the w x h box crosses an edge."""
    parts = []
    for dx in (-W, 0, W):
        for dy in (-H, 0, H):
            if x + dx + w < 0 or x + dx - w > W or y + dy + h < 0 or y + dy - h > H:
                continue
            parts.append(draw(x + dx, y + dy))
    return "".join(parts)


def rock(cx, cy, r, fill):
    pts = []
    n = 7
    jitter = [rng.uniform(0.75, 1.1) for _ in range(n)]
    import math
    for i in range(n):
        a = 2 * math.pi * i / n
        pts.append((r * jitter[i] * math.cos(a), 0.7 * r * jitter[i] * math.sin(a)))

    def draw(x, y):
        d = "M" + " L".join(f"{x + px:.1f} {y + py:.1f}" for px, py in pts) + " Z"
        return f'<path d="{d}" fill="{fill}" stroke="{OUTLINE}" stroke-width="3" stroke-opacity="0.5"/>'
    return wrapped(draw, cx, cy, r * 1.2, r)


def timber(x):
    """A timber frame: two posts and a cap beam, full height of the tile (they continue above
    and below, so the frames of tiles stacked up and down join)."""
    def draw(px, _):
        return (f'<rect x="{px - 150}" y="0" width="34" height="{H}" fill="#4a3020" stroke="{OUTLINE}" stroke-width="4"/>'
                f'<rect x="{px + 116}" y="0" width="34" height="{H}" fill="#4a3020" stroke="{OUTLINE}" stroke-width="4"/>'
                f'<rect x="{px - 175}" y="300" width="350" height="40" fill="#5a3a24" stroke="{OUTLINE}" stroke-width="4"/>'
                f'<rect x="{px - 175}" y="840" width="350" height="40" fill="#5a3a24" stroke="{OUTLINE}" stroke-width="4"/>'
                f'<path d="M{px - 116} 340 L{px - 60} 400 M{px + 116} 340 L{px + 60} 400" stroke="#3a2418" stroke-width="14"/>'
                f'<path d="M{px - 116} 880 L{px - 60} 940 M{px + 116} 880 L{px + 60} 940" stroke="#3a2418" stroke-width="14"/>')
    return wrapped(draw, x, 0, 180, 0)


def lantern(x, y):
    def draw(px, py):
        return (f'<circle cx="{px}" cy="{py + 40}" r="120" fill="url(#glow)"/>'
                f'<line x1="{px}" y1="{py - 40}" x2="{px}" y2="{py + 12}" stroke="{OUTLINE}" stroke-width="4"/>'
                f'<rect x="{px - 16}" y="{py + 12}" width="32" height="44" rx="6" fill="#ffcf5a" stroke="{OUTLINE}" stroke-width="4"/>'
                f'<rect x="{px - 20}" y="{py + 6}" width="40" height="10" fill="#3a2a40" stroke="{OUTLINE}" stroke-width="3"/>')
    return wrapped(draw, x, y, 130, 130)


def ore(x, y):
    def draw(px, py):
        return "".join(f'<path d="M{px + dx} {py + dy - 9} L{px + dx + 6} {py + dy} L{px + dx} {py + dy + 9} '
                       f'L{px + dx - 6} {py + dy} Z" fill="#d9a93a" stroke="{OUTLINE}" stroke-width="2" stroke-opacity="0.6"/>'
                       for dx, dy in ((0, 0), (14, 10), (-12, 12)))
    return wrapped(draw, x, y, 30, 30)


def main():
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
           "  <!-- The mine behind Level_8: rock strata, timber frames, lanterns and specks of gold ore. "
           "Written by tools/art/mine_backdrop.py; repeats seamlessly both ways. -->",
           '  <defs><radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
           '<stop offset="0" stop-color="#ffcf5a" stop-opacity="0.28"/>'
           '<stop offset="1" stop-color="#ffcf5a" stop-opacity="0"/></radialGradient></defs>',
           f'  <rect width="{W}" height="{H}" fill="#241a2c"/>']
    # Strata: bands of the full width, the last one ending where the first began.
    bands = [(0, 150, "#2b1f33"), (150, 320, "#2f2236"), (320, 420, "#281d30"), (420, 640, "#33243a"),
             (640, 760, "#2a1e31"), (760, 960, "#30233a"), (960, 1080, "#2b1f33")]
    for y0, y1, c in bands:
        out.append(f'  <rect x="0" y="{y0}" width="{W}" height="{y1 - y0}" fill="{c}"/>')
    for y in (150, 420, 760):
        out.append(f'  <path d="M0 {y} C480 {y - 18} 960 {y + 18} 1440 {y} S1920 {y}" fill="none" '
                   f'stroke="#1f1626" stroke-width="5"/>')
    rocks = []
    for _ in range(46):
        rocks.append(rock(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(18, 46),
                          rng.choice(("#3a2b42", "#362840", "#3f2f47"))))
    out.append("  <g>" + "".join(rocks) + "</g>")
    out.append("  <g>" + "".join(ore(rng.uniform(0, W), rng.uniform(0, H)) for _ in range(14)) + "</g>")
    out.append("  <g opacity=\"0.85\">" + timber(480) + timber(1440) + "</g>")
    out.append("  <g>" + lantern(480, 360) + lantern(1440, 900) + "</g>")
    out.append("</svg>")
    with open(OUT, "w") as f:
        f.write("\n".join(out) + "\n")
    print("wrote", OUT)


if __name__ == "__main__":
    main()
