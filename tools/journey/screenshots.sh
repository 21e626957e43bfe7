#!/usr/bin/env bash
# Writes the journey's screenshots in docs/screenshots/ from headless runs of the real scenes:
# splash, menu, level grid, loading screen, pause page and settings page. Run from anywhere
# after building: tools/journey/screenshots.sh [build/starlock]
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=${1:-build/starlock}
out=${STARLOCK_SHOTS:-docs/screenshots}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

shot() {  # shot NAME SCENE SECONDS [SCRIPT LINES...]
    local name=$1 scene=$2 seconds=$3
    shift 3
    printf '%s\n' "$@" > "$tmp/$name.txt"
    "$bin" --headless --scene "$scene" --seconds "$seconds" --input "$tmp/$name.txt" \
        --screenshot "$out/$name.png" > /dev/null
    echo "wrote $out/$name.png"
}

shot splash Splash 3.0
shot menu Main_Menu 1.5
shot level-grid Main_Menu 2.0 "0.5 click Canvas/MenuPage/Play"
shot loading-screen Main_Menu 1.3 "0.5 click Canvas/MenuPage/Play" \
    "1.0 click Canvas/LevelPage/Levels/Content/Page_1/Grid/lv1"
shot pause-page Level_1 2.0 "1.0 tap Escape"
shot settings-page Main_Menu 1.5 "0.5 click Canvas/MenuPage/Settings"
