#!/usr/bin/env bash
# One session of play.sh, inside the virtual display: session.sh mouse|keys BINARY OUT DATA.
# The window is 1280x720: reference pixels (1920x1080) are scaled by 2/3.
set -u
kind=$1 bin=$2 out=$3 data=$4
SDL_AUDIODRIVER=dummy "$bin" --data-dir "$data" --log "$out/log.txt" > "$out/stdout.txt" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT
w() { sleep "$1"; }
shot() { import -window root "$out/$1.png"; }
at() { echo $(($1 * 2 / 3)) $(($2 * 2 / 3)); }
click() {
    xdotool mousemove $(at "$1" "$2")
    w 0.2
    xdotool click 1
}
keys() { xdotool key --delay 120 "$@"; }
w 12  # the splash hands over to the menu
shot 01-menu
if [ "$kind" = mouse ]; then
    xdotool mousemove $(at 1500 160); w 0.5; shot 02-hover-gift
    click 960 590; w 2; shot 03-grid
    click 730 340; w 0.5; shot 04-locked-level-tapped
    click 500 340; w 5; shot 05-level-1
    # The first press in the level, on the joystick: drag right and hold.
    xdotool mousemove $(at 220 860); w 0.2; xdotool mousedown 1; w 0.1
    for x in 250 280 310 340 360; do xdotool mousemove $(at "$x" 860); w 0.05; done
    w 1.2; shot 06-joystick-walk
    xdotool mouseup 1; w 0.5
    click 1700 860; w 0.25; shot 07-jump-button
    w 1
    click 1210 75; w 1; shot 08-pause
else
    xdotool windowfocus "$(xdotool search --onlyvisible --name Starlock | head -1)"; w 0.5
    keys Return; w 1.5; shot 02-grid
    keys Right Right Right Right Right Right; w 0.5; shot 03-focus-right
    keys Return; w 1; shot 04-popup
    keys Escape; w 1; shot 05-one-escape
    keys Escape; w 1; shot 06-menu
    keys Left Return; w 1; shot 07-settings
    keys Escape; w 1; shot 08-back-from-settings
    keys Right Return; w 1.5; keys Return; w 6; shot 09-level-1
    xdotool keydown Right; w 1.2; xdotool keyup Right; keys space; w 0.3; shot 10-walk-and-jump
    keys Escape; w 1; shot 11-pause
fi
