#!/usr/bin/env bash
# A Release build of the game alone, then `starlock --bench` over the committed replays. Fails when
# any frame that is not a scene load or the frame that wins a level makes a heap allocation (exact
# counts, so the check is stable); the times are printed for the reader and never judged. See
# docs/performance.md.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${STARLOCK_JOBS:-$(nproc 2>/dev/null || echo 2)}
[ "$jobs" -gt 6 ] && jobs=6
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# The same build as tools/play.sh (same folder, file by file, no unity units or precompiled headers), so
# CI also proves the README's play command still compiles: the sanitizer build uses unity units, which
# hide a header that leans on another file's includes.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTARLOCK_TESTS=OFF -DSTARLOCK_BENCH=ON \
      "${launcher[@]}" >/dev/null
# The benchmarks are built too (not run: their times are for people, see docs/performance.md), so
# that they keep compiling.
cmake --build build-release -j "$jobs" --target starlock bench_core bench_level bench_physics bench_render
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build-release/starlock --headless --bench tests/replays |
    tee build-release/bench.csv
# Play (every frame from the end of the intro up to, not including, the frame that wins the
# level) allocates nothing in any level: the gate reads the exact count (play_allocs), not the
# rounded per-frame figure.
# Rows of scenes that are not levels (the menu) have no play, win or results page: only their
# other frames are held (below).
awk -F, '
    NR == 1 { for (i = 1; i <= NF; ++i) col[$i] = i; next }
    $1 !~ /^Level_/ { next }
    { frames = $col["play_frames"]; made = $col["play_allocs"] }
    frames == "" || frames + 0 == 0 { print "bench-check: " $1 " has no play frames counted"; bad = 1; next }
    made == "" { print "bench-check: " $1 ": this build does not count allocations"; bad = 1; next }
    made + 0 != 0 { print "bench-check: " $1 " makes " made " heap allocations in " frames " frames of play (must be 0)"; bad = 1 }
    END { exit bad }' build-release/bench.csv
echo "bench-check: no level allocates during play"
# The results page allocates nothing in any level. The frames that win a level are held to the
# exact counts they have now (docs/performance.md, "The frame that wins a level, and the results
# page"): what is left there is kept on purpose. A missed target's hint text is a new text, and a
# win that sets the level's best time writes the best run's ghost (its replay and path files, in
# the data folder: a few hundred allocations, growing with the run's length); every replay here
# plays from fresh progress, so each of its wins is a new best. A change that allocates more
# there fails; lower a figure when it improves, raise one only with the level's replays (a new
# winning replay adds its own) and say why in the commit.
win_max="Level_1=1802 Level_2=605 Level_3=854 Level_4=948 Level_5=416 Level_6=765 Level_7=1944 Level_8=1915"
awk -F, -v win="$win_max" '
    BEGIN { n = split(win, pairs, " "); for (i = 1; i <= n; ++i) { split(pairs[i], kv, "="); winMax[kv[1]] = kv[2] } }
    NR == 1 {
        for (i = 1; i <= NF; ++i) col[$i] = i
        if (!("win_allocs" in col) || !("results_allocs" in col)) { print "bench-check: the bench prints no win_allocs/results_allocs columns"; bad = 1; exit }
        next
    }
    $1 !~ /^Level_/ { next }
    { wf = $col["win_frames"]; w = $col["win_allocs"]; rf = $col["results_frames"]; r = $col["results_allocs"]; wl = winMax[$1] + 0 }
    wf + 0 == 0 || rf + 0 == 0 { print "bench-check: " $1 " is not won in its replays: no results page measured"; bad = 1; next }
    w == "" || r == "" { print "bench-check: " $1 ": this build does not count allocations"; bad = 1; next }
    w + 0 > wl { print "bench-check: " $1 " makes " w " heap allocations on the " wf " frames that win it (at most " wl ")"; bad = 1 }
    r + 0 != 0 { print "bench-check: " $1 " makes " r " heap allocations in " rf " frames of its results page (must be 0)"; bad = 1 }
    w + 0 < wl { print "bench-check: " $1 " allocates less on the frames that win it than its figure (" w " of " wl "): lower it" }
    END { exit bad }' build-release/bench.csv
echo "bench-check: no level allocates more on the frame that wins it or on its results page than it did"
# Every other frame allocates nothing either: the vortex intro, deaths, the revive and game-over
# pages, the menu with a life coming back, an ad shown or failing to load, with the store and
# analytics on disk (other_allocs). A scene's load and its first frames are counted apart
# (load_allocs) and not held.
awk -F, '
    NR == 1 {
        for (i = 1; i <= NF; ++i) col[$i] = i
        if (!("other_allocs" in col)) { print "bench-check: the bench prints no other_allocs column"; bad = 1; exit }
        next
    }
    { f = $col["other_frames"]; o = $col["other_allocs"] }
    o == "" { print "bench-check: " $1 ": this build does not count allocations"; bad = 1; next }
    o + 0 != 0 { print "bench-check: " $1 " makes " o " heap allocations in " f " other frames (intro, deaths, pages; must be 0; `starlock --headless --bench tests/replays -v` names them)"; bad = 1 }
    END { exit bad }' build-release/bench.csv
echo "bench-check: no frame allocates outside the loads and the frames that win"
