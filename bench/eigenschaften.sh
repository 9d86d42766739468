#!/usr/bin/env bash
# Counts a tree of 200,000 small files in 2,000 folders as the properties window does and with
# `du -sb`, warm, five runs each (smallest time), and prints both times and the ratio; then the
# context menu's build time in milliseconds, cold and warm (goal: under 30). The tree is made
# once in /var/tmp (ORB_BENCH_FOLDER to put it elsewhere).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
folder=${ORB_BENCH_FOLDER:-/var/tmp/orbelane-bench-eigenschaften}
build="$top/build/rel"

if [ ! -f "$folder.fertig" ]; then
    echo "Lege 200.000 Dateien in 2.000 Ordnern in $folder an ..."
    python3 - "$folder" <<'PY'
import os, sys
d = sys.argv[1]
for o in range(2000):
    sub = os.path.join(d, "o%02d" % (o // 100), "u%04d" % o)
    os.makedirs(sub, exist_ok=True)
    for i in range(100):
        with open(os.path.join(sub, "d%03d.txt" % i), "wb") as f:
            f.write(b"x" * (i * 7 % 300))
PY
    touch "$folder.fertig"
fi

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORB_TESTS=ON >/dev/null
fi
cmake --build "$build" --target bench_eigenschaften bench_kontext_menue -j2 >/dev/null

best_du=1e9
for _ in 1 2 3 4 5; do
    start=$(date +%s.%N)
    du -sb "$folder" >/dev/null
    end=$(date +%s.%N)
    best_du=$(awk -v s="$start" -v e="$end" -v b="$best_du" 'BEGIN { d = e - s; print (d < b) ? d : b }')
done

out=$("$build/bench/bench_eigenschaften" "$folder" 5)
echo "$out"
ours=$(echo "$out" | awk '/^zaehlen /{print $2}')
printf 'du_sb %.3f\n' "$best_du"
awk -v o="$ours" -v d="$best_du" 'BEGIN { printf "ratio_zaehlen_to_du %.2f\n", o / d }'

# The context menu's build time (goal: under 30 ms), cold and warm.
"$build/bench/bench_kontext_menue"
