#!/usr/bin/env bash
# Lists a folder of 100,000 files with the program's folder search (attributes included) and with
# `ls -l`, warm, and prints both times and the ratio. The folder is made once in /tmp.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
folder=${ORB_BENCH_FOLDER:-/tmp/orbelane-bench-listing-100k}
count=100000
build="$top/build/rel"

if [ ! -f "$folder.fertig" ]; then
    echo "Lege $count Dateien in $folder an ..."
    mkdir -p "$folder"
    (cd "$folder" && seq -f "datei_%06g.txt" 1 "$count" | xargs touch)
    # A few with stored attributes, as a Samba share would have them.
    if command -v python3 >/dev/null; then
        python3 - "$folder" <<'PY'
import os, sys
d = sys.argv[1]
for i in range(1, 100001, 10):
    try:
        os.setxattr(os.path.join(d, "datei_%06d.txt" % i), "user.DOSATTRIB", b"0x20")
    except OSError:
        break
PY
    fi
    touch "$folder.fertig"
fi

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORB_TESTS=ON >/dev/null
fi
cmake --build "$build" --target bench_listing -j2 >/dev/null

best_ls=1e9
for _ in 1 2 3 4 5; do
    start=$(date +%s.%N)
    ls -l "$folder" >/dev/null
    end=$(date +%s.%N)
    best_ls=$(awk -v s="$start" -v e="$end" -v b="$best_ls" 'BEGIN { d = e - s; print (d < b) ? d : b }')
done

out=$("$build/bench/bench_listing" "$folder" 5)
echo "$out"
ours=$(echo "$out" | awk '/^full /{print $2}')
printf 'ls_l %.3f\n' "$best_ls"
awk -v o="$ours" -v l="$best_ls" 'BEGIN { printf "ratio_full_to_ls %.2f\n", o / l }'
