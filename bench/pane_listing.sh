#!/usr/bin/env bash
# Lists folders of 2,000, 100,000 and 1,000,000 files into a real pane list, details style, name
# order, icons on, beside `ls -l`; prints both times, the ratio, both peaks of memory and the
# bytes per entry. Release build. The million-file folder is made once under /var/tmp (some
# minutes, about a million inodes); ORB_BENCH_FOLDER_1M="" leaves it out.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
folder=${ORB_BENCH_FOLDER:-/tmp/orbelane-bench-pane-100k}
million=${ORB_BENCH_FOLDER_1M-/var/tmp/orbelane-bench-pane-1m}
build="$top/build/rel"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORB_TESTS=ON >/dev/null
fi
cmake --build "$build" --target bench_pane_listing -j2 >/dev/null
"$build/bench/bench_pane_listing" "$folder" "${1:-5}" "$million"
