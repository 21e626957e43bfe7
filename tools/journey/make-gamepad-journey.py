#!/usr/bin/env python3
"""Writes tools/journey/gamepad-journey.txt: the journey played with a gamepad only, in the window.

    tools/journey/make-gamepad-journey.py
    build/starlock --data-dir "$(mktemp -d)" --virtual-gamepad tools/journey/gamepad-journey.txt

splash (south skips) -> menu (south on Play) -> level grid (south on level 1) -> Level_1 through
the loading screen -> start pauses, start resumes -> the recorded 3-star run of Level_1 (the
arrows become the left stick, Up and Space the south button) -> the victory page (d-pad to Next,
south) -> Level_2 -> start pauses -> d-pad down to Menu, south -> the menu. An advertisement shown
on the way is closed with the east button. A window runs on real time, so the level part lands
within a frame of where the headless replay puts it; see docs/headless.md for the format.
"""
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVEL_REPLAY = os.path.join(ROOT, "tests", "replays", "Level_1-3star.txt")
OUT = os.path.join(ROOT, "tools", "journey", "gamepad-journey.txt")

PAUSE_AT, RESUME_AT = 0.5, 1.5  # Level_1 seconds: start pressed twice before the run begins
NEXT_AT = 22.0                  # Level_1 seconds (unpaused) at which the victory page is up


def level_part():
    held = {"LeftArrow": False, "RightArrow": False}
    shift = RESUME_AT - PAUSE_AT  # game time stands still while paused
    out = []
    with open(LEVEL_REPLAY) as f:
        for line in f:
            text = line.split("#", 1)[0].strip()
            if not text:
                continue
            t, command, key = text.split()
            t = float(t) + shift
            if key in held:
                held[key] = command == "down"
                out.append((t, "axis leftx %d" % (int(held["RightArrow"]) - int(held["LeftArrow"]))))
            elif key in ("UpArrow", "Space"):
                out.append((t, ("press" if command == "down" else "release") + " a"))
            else:
                raise SystemExit("make-gamepad-journey: no pad control for " + key)
    return out


def main():
    lines = [
        "# The journey with the gamepad only, for the window: see tools/journey/make-gamepad-journey.py.",
        "2.0 tap a  # splash: start",
        "0 scene Main_Menu",
        "1.5 tap a  # Play",
        "3.0 tap a  # level 1",
        "0 scene Level_1",
        "%.3f tap start  # pause" % PAUSE_AT,
        "%.3f tap start  # resume" % RESUME_AT,
    ]
    lines += ["%.3f %s" % (t, c) for t, c in level_part()]
    end = NEXT_AT + RESUME_AT - PAUSE_AT
    lines += [
        "%.3f tap a  # Next (the victory page gives it the focus once its buttons are up)" % (end + 2.0),
        "%.3f tap b  # close the advertisement, if one is shown" % (end + 6.0),
        "0 scene Level_2",
        "2.0 tap start  # pause",
        "3.0 tap dpdown",
        "3.5 tap dpdown",
        "4.0 tap dpdown  # Menu",
        "4.5 tap a",
        "8.5 tap b  # close the advertisement, if one is shown",
        "0 scene Main_Menu",
    ]
    with open(OUT, "w") as out:
        out.write("\n".join(lines) + "\n")
    print("wrote " + OUT)


main()
