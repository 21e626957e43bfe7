#!/usr/bin/env python3
"""Writes tests/replays/journey.txt: the whole way through the game from fresh progress.

splash -> menu -> level grid -> Level_1 (through the loading screen) -> pause and resume ->
the recorded 3-star run of Level_1 -> Next -> menu.

The level part is tests/replays/Level_1-3star.txt, moved to the frame at which Level_1 starts
in the journey and past the frames spent paused. Run it again (from the repository root, after
building) whenever that replay is re-recorded or the splash, menu or loading screen change their
timing:

    tools/journey/make-journey.py [build/starlock]
"""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
BINARY = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "starlock")
LEVEL_REPLAY = os.path.join(ROOT, "tests", "replays", "Level_1-3star.txt")
OUT = os.path.join(ROOT, "tests", "replays", "journey.txt")

# One headless frame: the runner adds the float 1/60 to a double clock.
FRAME = float.fromhex("0x1.1111120000000p-6")

# Before the level: the splash hands over by itself, then two clicks.
MENU = [
    (11.5, "click Canvas/MenuPage/Play"),
    (12.5, "click Canvas/LevelPage/Levels/Content/Page_1/Grid/lv1"),
]
PAUSE_AT = 30      # level frame of the Escape press (the vortex is still turning)
PAUSED = 60        # frames the game stays paused before Resume is clicked
NEXT_AT = 22.0     # level seconds (unpaused) at which Next is clicked on the victory page
AFTER_NEXT = 4.0   # seconds left to reach the menu


def frame_of(t):
    """Index of the first frame (0-based) whose start time is at or after t."""
    k = max(0, int(t / FRAME) - 2)
    while k * FRAME < t:
        k += 1
    return k


def at(frame):
    """A time that applies exactly at that frame: a quarter frame before its start."""
    return max(0.0, frame * FRAME - FRAME / 4)


def scene_after(frames, script):
    with tempfile.TemporaryDirectory() as tmp:
        dump = os.path.join(tmp, "dump.json")
        subprocess.run([BINARY, "--headless", "--frames", str(frames), "--input", script, "--dump", dump],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(dump) as f:
            return json.load(f)["scene"]


def level_start(script):
    """The number of frames run before the first frame of Level_1."""
    lo, hi = 1, 60 * 40
    if scene_after(hi, script) != "Level_1":
        sys.exit("make-journey: Level_1 never starts; check the menu steps")
    while lo < hi:
        mid = (lo + hi) // 2
        if scene_after(mid, script) == "Level_1":
            hi = mid
        else:
            lo = mid + 1
    return lo  # after this many frames Level_1 has just been let in


def main():
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as prefix:
        for t, command in MENU:
            prefix.write("%.5f %s\n" % (t, command))
    try:
        start = level_start(prefix.name)
    finally:
        os.unlink(prefix.name)

    events = [(at(frame_of(t)), c) for t, c in MENU]
    events.append((at(start + PAUSE_AT), "tap Escape"))
    events.append((at(start + PAUSE_AT + PAUSED), "click Level/Canvas/PausePage/Panel/Resume"))
    with open(LEVEL_REPLAY) as f:
        for line in f:
            text = line.split("#", 1)[0].strip()
            if not text:
                continue
            t, command = text.split(None, 1)
            frame = frame_of(float(t))
            if frame <= PAUSE_AT:
                sys.exit("make-journey: the level replay starts before the pause; move PAUSE_AT")
            events.append((at(start + frame + PAUSED), command))
    next_frame = start + frame_of(NEXT_AT) + PAUSED
    events.append((at(next_frame), "click Level/Canvas/CompletedPage/VictoryContent/Buttons/Next"))

    with open(OUT, "w") as out:
        out.write("# The whole way through the game from fresh progress: splash, menu, level grid, Level_1\n")
        out.write("# through the loading screen, pause and resume, the 3-star run, Next, back to the menu.\n")
        out.write("# Written by tools/journey/make-journey.py from Level_1-3star.txt; run for %.1f s.\n"
                  % ((next_frame * FRAME) + AFTER_NEXT))
        for t, command in events:
            out.write("%.5f %s\n" % (t, command))
    print("wrote %s (Level_1 starts after frame %d)" % (OUT, start))


main()
