#!/usr/bin/env bash
# Peak resident memory of each level played alone, each in a process of its own: its 3-star
# replay, headless, with the store in memory (docs/performance.md). `starlock --bench`'s
# peak_rss_mib is the peak of the whole bench process so far, so it cannot tell levels apart.
#
#   tools/level-rss.sh [starlock binary]     # default build-release/starlock (tools/bench-check.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build-release/starlock}
[ -x "$game" ] || { echo "level-rss: build $game first (tools/bench-check.sh)" >&2; exit 1; }
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy python3 - "$game" <<'PY'
import os, re, subprocess, sys
game = sys.argv[1]
levels = [name for name in re.findall(r'"(Level_[0-9]+)"', open("assets/scenes.json").read())]
print("level,replay,seconds,peak_rss_mib")
for level in levels:
    replay = "tests/replays/%s-3star.txt" % level
    if not os.path.exists(replay):
        continue
    last = 0.0
    for line in open(replay):
        words = line.split("#", 1)[0].split()
        if words:
            last = max(last, float(words[0]))
    seconds = last + 6
    child = subprocess.Popen([game, "--headless", "--scene", level, "--input", replay,
                              "--seconds", str(seconds)], stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    if status != 0:
        print("level-rss: %s exited with status %d" % (level, status), file=sys.stderr)
    print("%s,%s,%.1f,%.1f" % (level, os.path.basename(replay), seconds, usage.ru_maxrss / 1024))
PY
