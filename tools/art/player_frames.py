#!/usr/bin/env python3
"""Writes the player's animation frames (assets/art/player_*.svg).

The explorer is drawn once here as a template; each frame only moves the
feet, the hands and the body, and swaps the face. Run from the repository
root, then run tools/art/export.sh to refresh the PNGs.
"""
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art")
INK = "#1b1430"

# name: body offset (dx, dy), lean (deg), squash (sx, sy),
#       back foot, front foot, back hand, front hand, face
FRAMES = {
    "player_idle_0": ((0, 0), 0, (1.00, 1.00), (38, 110), (62, 110), (25, 84), (76, 86), "open"),
    "player_idle_1": ((0, 2), 0, (1.03, 0.96), (38, 110), (62, 110), (25, 86), (76, 88), "open"),
    "player_run_0":  ((2, 0), 8, (1.00, 1.00), (28, 108), (72, 106), (70, 84), (30, 88), "open"),
    "player_run_1":  ((2, -3), 8, (1.00, 1.00), (44, 110), (56, 102), (50, 86), (52, 88), "open"),
    "player_run_2":  ((2, 0), 8, (1.00, 1.00), (72, 108), (30, 104), (30, 88), (72, 84), "open"),
    "player_run_3":  ((2, -3), 8, (1.00, 1.00), (56, 110), (46, 102), (52, 86), (50, 88), "open"),
    "player_jump":   ((0, -4), 0, (0.96, 1.04), (36, 102), (64, 98), (20, 56), (82, 52), "shout"),
    "player_fall":   ((0, -2), 0, (1.02, 0.98), (40, 114), (60, 114), (16, 48), (86, 46), "wide"),
    "player_hurt":   ((-2, 0), -12, (1.00, 1.00), (34, 110), (64, 108), (18, 70), (84, 66), "hurt"),
}


def face(kind):
    if kind == "hurt":
        eyes = "".join(
            f'<path d="M{x-6} {y-6} L{x+6} {y+6} M{x+6} {y-6} L{x-6} {y+6}" stroke-width="4" fill="none"/>'
            for x, y in ((52, 62), (68, 62)))
        mouth = '<path d="M54 80 Q58 74 62 80 Q66 74 70 80" stroke-width="3" fill="none"/>'
        return eyes + mouth
    ry = 11 if kind == "wide" else 10
    eyes = (f'<ellipse cx="52" cy="62" rx="7" ry="{ry}" fill="#ffffff" stroke-width="3"/>'
            f'<ellipse cx="68" cy="62" rx="7" ry="{ry}" fill="#ffffff" stroke-width="3"/>')
    py = 60 if kind == "wide" else 64
    pupils = (f'<circle cx="55" cy="{py}" r="4.5" fill="{INK}" stroke="none"/>'
              f'<circle cx="71" cy="{py}" r="4.5" fill="{INK}" stroke="none"/>'
              f'<circle cx="56.5" cy="{py-2.5}" r="1.7" fill="#ffffff" stroke="none"/>'
              f'<circle cx="72.5" cy="{py-2.5}" r="1.7" fill="#ffffff" stroke="none"/>')
    if kind == "open":
        mouth = '<path d="M57 76 Q62 81 67 76" stroke-width="3" fill="none"/>'
    elif kind == "shout":
        mouth = '<ellipse cx="62" cy="78" rx="4" ry="3.5" fill="#8a2030" stroke-width="2.5"/>'
    else:
        mouth = '<circle cx="62" cy="79" r="3" fill="#8a2030" stroke-width="2.5"/>'
    return eyes + pupils + mouth


def frame(name, off, lean, squash, bf, ff, bh, fh, kind):
    hood_a, hood_b = ("#ff9d8a", "#e0402e") if kind == "hurt" else ("#ffb347", "#f26b1d")
    dx, dy = off
    sx, sy = squash
    body = (f'translate({dx} {dy}) rotate({lean} 50 100) '
            f'translate(50 106) scale({sx} {sy}) translate(-50 -106)')
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="100" height="120" viewBox="0 0 100 120">
  <!-- Starlock explorer, frame {name}: orange hood, big eyes, facing right. -->
  <defs>
    <radialGradient id="hood" cx="0.38" cy="0.3" r="0.75">
      <stop offset="0" stop-color="{hood_a}"/>
      <stop offset="1" stop-color="{hood_b}"/>
    </radialGradient>
  </defs>
  <g stroke="{INK}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round">
    <ellipse cx="{bf[0]}" cy="{bf[1]}" rx="11" ry="7" fill="#4a2e1c"/>
    <ellipse cx="{ff[0]}" cy="{ff[1]}" rx="11" ry="7" fill="#5e3a22"/>
    <circle cx="{bh[0]}" cy="{bh[1]}" r="7" fill="#c9501a"/>
    <g transform="{body}">
      <path d="M24 54 Q12 34 9 21 Q30 20 48 32 Z" fill="{hood_b}"/>
      <circle cx="9" cy="21" r="6" fill="#ffd23f"/>
      <circle cx="50" cy="68" r="38" fill="url(#hood)"/>
      <path d="M24 94 Q50 108 80 92" fill="none" stroke="#c9501a" stroke-width="3"/>
      <ellipse cx="59" cy="66" rx="24" ry="21" fill="#ffe2c4"/>
      <ellipse cx="45" cy="76" rx="4" ry="2.5" fill="#ff9f9f" stroke="none"/>
      <ellipse cx="77" cy="75" rx="3" ry="2.5" fill="#ff9f9f" stroke="none"/>
      {face(kind)}
      <path d="M30 96 l2.4 4.8 5.3 .8 -3.8 3.7 .9 5.3 -4.8-2.5 -4.8 2.5 .9-5.3 -3.8-3.7 5.3-.8 Z"
            fill="#ffd23f" stroke-width="2"/>
    </g>
    <circle cx="{fh[0]}" cy="{fh[1]}" r="7" fill="#f7852a"/>
  </g>
</svg>
'''


if __name__ == "__main__":
    for name, args in FRAMES.items():
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(frame(name, *args))
        print("wrote", name + ".svg")
