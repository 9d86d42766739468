#!/usr/bin/env bash
# The folder tree against find and tree, warm, best of three each: 20,000 folders in 5 levels
# (three small files each, an archive per 100 folders) read completely against
# `find DIR -type d`; one folder of 10,000 subfolders expanded against
# `find DIR -mindepth 1 -maxdepth 2 -type d` (the probe looks into every child); the printed
# listing against `tree -d`. Also the time until the first level shows and the longest gap of
# a 10 ms timer while reading. Trees are made once in /var/tmp (ORB_BENCH_FOLDER elsewhere).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
base=${ORB_BENCH_FOLDER:-/var/tmp/orbelane-bench-baum}
. "$top/bench/gemeinsam.sh"
tief="$base/tief"
breit="$base/breit"

if [ ! -f "$base.fertig" ]; then
    echo "Lege die Baeume in $base an ..."
    python3 - "$tief" "$breit" <<'PY'
import os, sys
tief, breit = sys.argv[1], sys.argv[2]
n = 0
for a in range(4):
    for b in range(5):
        for c in range(10):
            for d in range(10):
                for e in range(10):
                    p = os.path.join(tief, "a%d" % a, "b%d" % b, "c%d" % c, "d%d" % d, "e%d" % e)
                    os.makedirs(p, exist_ok=True)
                    for f in range(3):
                        open(os.path.join(p, "f%d.txt" % f), "wb").close()
                    n += 1
                    if n % 100 == 0:
                        open(os.path.join(p, "paket.zip"), "wb").close()
for i in range(10000):
    os.makedirs(os.path.join(breit, "o%05d" % i, "innen"), exist_ok=True)
PY
    touch "$base.fertig"
fi
command -v tree >/dev/null || { echo "tree fehlt (Paket tree)"; exit 1; }

bench_bauen bench_baum

ours() { # best of three of one figure the bench prints
    local b=1e9
    for _ in 1 2 3; do
        local v
        v=$("$build/bench/bench_baum" "$1" "$2" | awk -v k="$1" '$1 == k { print $2 }')
        b=$(awk -v v="$v" -v b="$b" 'BEGIN { print (v < b) ? v : b }')
    done
    echo "$b"
}

find_voll=$(best find "$tief" -type d)
find_breit=$(best find "$breit" -mindepth 1 -maxdepth 2 -type d)
tree_d=$(best tree -d "$tief")
voll=$(ours voll "$tief")
breit_t=$(ours breit "$breit")
liste=$(ours liste "$tief")
"$build/bench/bench_baum" voll "$tief" | grep -E "erste|luecke" | sed 's/^/voll_/'
"$build/bench/bench_baum" breit "$breit" | grep -E "luecke" | sed 's/^/breit_/'
printf 'voll %.3f find %.3f ratio %.2f (goal <= 2.0)\n' "$voll" "$find_voll" "$(awk -v a="$voll" -v b="$find_voll" 'BEGIN{print a/b}')"
printf 'breit %.3f find %.3f ratio %.2f (goal <= 1.0)\n' "$breit_t" "$find_breit" "$(awk -v a="$breit_t" -v b="$find_breit" 'BEGIN{print a/b}')"
printf 'liste %.3f tree_d %.3f ratio %.2f\n' "$liste" "$tree_d" "$(awk -v a="$liste" -v b="$tree_d" 'BEGIN{print a/b}')"
