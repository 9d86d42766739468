#!/usr/bin/env bash
# Lists a folder of 100,000 files (and one of 2,000) into a real pane list, details style, name
# order, icons on, beside `ls -l`; prints both times, the ratio and the peak memory. Release build.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
folder=${ORB_BENCH_FOLDER:-/tmp/orbelane-bench-pane-100k}
build="$top/build/rel"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORB_TESTS=ON >/dev/null
fi
cmake --build "$build" --target bench_pane_listing -j2 >/dev/null
"$build/bench/bench_pane_listing" "$folder" "${1:-5}"
