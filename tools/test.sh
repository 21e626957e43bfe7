#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, then runs each
# libFuzzer target briefly on its committed corpus (tools/fuzz --ci, under a minute in all).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
jobs=${STARLOCK_JOBS:-$(nproc 2>/dev/null || echo 2)}
# A clean build is what CI pays for: precompiled headers and unity batches (see CMakeLists.txt),
# and line tables only for debug information (-g1: sanitizer reports still name every file, line
# and function; a debugger sees no local variables, which a build of your own with -g gives).
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DSTARLOCK_SANITIZE=ON \
      -DSTARLOCK_BENCH=OFF -DSTARLOCK_PCH=ON -DSTARLOCK_UNITY=ON
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir build-asan --output-on-failure -j "$jobs"
tools/fuzz --ci
