#!/usr/bin/env bash
# A Release build of the game alone, then `starlock --bench` over the committed replays. Fails when
# a level makes any heap allocation during play (an exact count, so the check is stable); the times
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
# Play (every frame from the end of the intro up to, not including, the frame that wins the
# level) allocates nothing in any level: the gate reads the exact count (play_allocs), not the
# rounded per-frame figure.
awk -F, '
    NR == 1 { for (i = 1; i <= NF; ++i) col[$i] = i; next }
    { frames = $col["play_frames"]; made = $col["play_allocs"] }
    frames == "" || frames + 0 == 0 { print "bench-check: " $1 " has no play frames counted"; bad = 1; next }
    made == "" { print "bench-check: " $1 ": this build does not count allocations"; bad = 1; next }
    made + 0 != 0 { print "bench-check: " $1 " makes " made " heap allocations in " frames " frames of play (must be 0)"; bad = 1 }
    END { exit bad }' build-release/bench.csv
echo "bench-check: no level allocates during play"
