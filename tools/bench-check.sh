#!/usr/bin/env bash
# A Release build of the game alone, then `starlock --bench` over the committed replays. Fails when
# a level makes heap allocations during play (a count per frame, so the check is stable); the times
# are printed for the reader and never judged. See docs/performance.md.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${STARLOCK_JOBS:-$(nproc 2>/dev/null || echo 2)}
[ "$jobs" -gt 6 ] && jobs=6
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# The same build as tools/play.sh (same folder, file by file, no unity units or precompiled headers), so
# CI also proves the README's play command still compiles: the sanitizer build uses unity units, which
# hide a header that leans on another file's includes.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTARLOCK_TESTS=OFF -DSTARLOCK_BENCH=OFF \
      "${launcher[@]}" >/dev/null
cmake --build build-release -j "$jobs" --target starlock
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build-release/starlock --headless --bench tests/replays |
    tee build-release/bench.csv
# The goal is 0 for every level. Levels still above it are listed with the figure they have now
# (the sparse frames in which effects, tweens and pages are made the first time):
# the check fails when a level rises above its figure (or above 0 when it is not listed).
ceilings="Level_1=0.10 Level_2=0.04 Level_3=0.04 Level_4=0.03 Level_5=0.04 Level_6=0.03 Level_7=0.04 Level_8=0.03"
awk -F, -v ceilings="$ceilings" '
    BEGIN { n = split(ceilings, list, " "); for (i = 1; i <= n; ++i) { split(list[i], kv, "="); max[kv[1]] = kv[2] } }
    NR == 1 { for (i = 1; i <= NF; ++i) col[$i] = i; next }
    { a = $col["allocs_per_frame_play"]; limit = ($1 in max) ? max[$1] : 0 }
    a == "" { print "bench-check: " $1 " has no play frames counted"; bad = 1; next }
    a + 0 > limit + 0 { print "bench-check: " $1 " allocates " a " times per frame during play (at most " limit ")"; bad = 1 }
    END { exit bad }' build-release/bench.csv
echo "bench-check: no level allocates more during play than it did"
