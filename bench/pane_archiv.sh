#!/usr/bin/env bash
# Entering a ZIP of 100,000 members in a pane (read into the archive table, top level shown in a
# pane list) beside `unzip -l` on the same archive; prints both times and the ratio. Release build.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
folder=${ORB_BENCH_FOLDER:-/tmp/orbelane-bench-pane-archiv}
build="$top/build/rel"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORB_TESTS=ON >/dev/null
fi
cmake --build "$build" --target bench_pane_archiv -j2 >/dev/null
"$build/bench/bench_pane_archiv" "$folder" "${1:-5}"
