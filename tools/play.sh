#!/usr/bin/env bash
# Builds the game (optimised) and starts it in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTARLOCK_TESTS=OFF -DSTARLOCK_BENCH=ON
cmake --build build-release --target starlock
exec ./build-release/starlock "$@"
