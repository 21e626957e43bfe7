#!/usr/bin/env bash
# Instructions per physics step, engine against raw Box2D, for the cases of bench_physics
# (docs/performance.md). Callgrind counts instructions, so a figure is the same on every run of
# one build, on any machine: read these where times move by some percent.
#
#   tools/callgrind-physics.sh                      # BM_Scale at 100 and 1,000 boxes
#   tools/callgrind-physics.sh 'BM_Scale/Resting/5000/'
#
# Needs valgrind and the Release build of tools/bench-check.sh (build-release/). Each benchmark
# runs alone under callgrind; the instructions of its measured blocks of steps (RawBlock and
# EngineBlock, inclusive) are divided by the steps each world ran. The profile of each run stays
# in build-release/callgrind/ for callgrind_annotate (the top functions of a case:
# callgrind_annotate --inclusive=no FILE | head -30).
set -euo pipefail
cd "$(dirname "$0")/.."
filter=${1:-'BM_Scale/.*/(100|1000)/'}
bench=${BENCH:-build-release/bench/bench_physics}
[ -x "$bench" ] || { echo "callgrind-physics: build $bench first (tools/bench-check.sh)" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "callgrind-physics: valgrind is not installed" >&2; exit 1; }
out=${OUT:-build-release/callgrind}
mkdir -p "$out"
echo "benchmark,bodies,steps,raw_ir_per_step,engine_ir_per_step,ratio,engine_ir_per_body_over_raw"
"$bench" --benchmark_list_tests --benchmark_filter="$filter" | while read -r name; do
    safe=$(echo "$name" | tr '/:' '__')
    valgrind --tool=callgrind --callgrind-out-file="$out/$safe.out" \
        "$bench" --benchmark_filter="^${name}\$" --benchmark_out="$out/$safe.json" \
        --benchmark_out_format=json >/dev/null 2>"$out/$safe.log"
    python3 - "$name" "$out/$safe.json" "$out/$safe.out" <<'PY'
import json, re, subprocess, sys
name, result, profile = sys.argv[1:]
run = json.load(open(result))["benchmarks"][0]
steps, bodies = run["steps"], run["bodies"]
text = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", profile],
                      capture_output=True, text=True).stdout
def ir(function):
    for line in text.splitlines():
        if re.search(r"\b%s\(" % function, line):
            return int(line.split()[0].replace(",", ""))
    return 0
raw, eng = ir("RawBlock"), ir("EngineBlock")
print("%s,%d,%d,%.0f,%.0f,%.3f,%.1f" % (name, bodies, steps, raw / steps, eng / steps,
      eng / raw if raw else 0, (eng - raw) / steps / bodies))
PY
done
