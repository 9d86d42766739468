#!/usr/bin/env bash
# "Fenster vergleichen" on two folders of 100,000 names (1 % differ) against `comm -3` of two
# `ls -A` lists, and "Ordnergrößen ermitteln" on 200 folders holding 100,000 files against
# `du -sb */`; warm, best of three each. The data is made once in /var/tmp
# (ORB_BENCH_FOLDER to put it elsewhere).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
base=${ORB_BENCH_FOLDER:-/var/tmp/orbelane-bench-menues}
. "$top/bench/gemeinsam.sh"

if [ ! -f "$base.fertig" ]; then
    echo "Lege die Daten in $base an ..."
    python3 - "$base" <<'PY'
import os, sys
b = sys.argv[1]
for seite, anders in (("links", "l"), ("rechts", "r")):
    d = os.path.join(b, seite)
    os.makedirs(d, exist_ok=True)
    for i in range(100000):
        name = ("%s%06d.txt" % (anders, i)) if i % 100 == 0 else ("datei%06d.txt" % i)
        open(os.path.join(d, name), "wb").close()
for o in range(200):
    d = os.path.join(b, "groessen", "o%03d" % o)
    os.makedirs(d, exist_ok=True)
    for i in range(500):
        with open(os.path.join(d, "f%03d" % i), "wb") as f:
            f.write(b"x" * (i % 97))
PY
    touch "$base.fertig"
fi

bench_bauen bench_menues

vergleich_comm() { comm -3 <(ls -A "$base/links") <(ls -A "$base/rechts"); }
groessen_du() { (cd "$base/groessen" && du -sb -- */); }
comm_t=$(best vergleich_comm)
du_t=$(best groessen_du)
v=1e9; g=1e9
for _ in 1 2 3; do
    out=$("$build/bench/bench_menues" "$base" 2>/dev/null)
    v=$(awk -v a="$(echo "$out" | awk '/^vergleich/{print $2}')" -v b="$v" 'BEGIN{print (a<b)?a:b}')
    g=$(awk -v a="$(echo "$out" | awk '/^groessen/{print $2}')" -v b="$g" 'BEGIN{print (a<b)?a:b}')
done
printf 'vergleich %.3f comm %.3f ratio %.2f (goal <= 1.0)\n' "$v" "$comm_t" "$(awk -v a="$v" -v b="$comm_t" 'BEGIN{print a/b}')"
printf 'groessen %.3f du %.3f ratio %.2f (goal <= 1.0)\n' "$g" "$du_t" "$(awk -v a="$g" -v b="$du_t" 'BEGIN{print a/b}')"
