#!/usr/bin/env bash
# Plays the game in a virtual X display as a newcomer would, once mouse only and once keyboard
# only, on a fresh profile each, and writes a screenshot of every step into OUT (default
# window-check/). Look at them: what a player meets in the window, not what a test asserts.
#   tools/window-check/play.sh [build/starlock] [OUT]
# Needs xvfb-run, xdotool and ImageMagick's import (tools/deps.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/deps.sh
bin=$(realpath "${1:-build/starlock}")
out=$(realpath -m "${2:-window-check}")
mkdir -p "$out"
here=$(realpath "$(dirname "$0")")
for run in mouse keys; do
    data=$(mktemp -d)
    mkdir -p "$out/$run"
    xvfb-run -a -s "-screen 0 1280x720x24" "$here/session.sh" "$run" "$bin" "$out/$run" "$data"
    rm -rf "$data"
    echo "wrote $out/$run/"
done
