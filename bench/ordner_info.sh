#!/usr/bin/env bash
# The folder information's count against du and find, warm, the best of fifteen rounds each:
# 100,000 files in 1,000 folders (every tenth folder and every twentieth file hidden) counted
# headless, with a filter on, and on the live page, beside `du -s` and `find DIR | wc -l`. Goals:
# headless at most du's time and at most 1.5 x find's; the live page under 5 % over headless. The
# tree is made once in /var/tmp (ORB_BENCH_FOLDER elsewhere).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
base=${ORB_BENCH_FOLDER:-/var/tmp/orbelane-bench-ordner-info}
. "$top/bench/gemeinsam.sh"

if [ ! -f "$base.fertig" ]; then
    echo "Lege den Baum in $base an ..."
    python3 - "$base" <<'PY'
import os, sys
base = sys.argv[1]
for o in range(1000):
    ordner = os.path.join(base, "g%02d" % (o // 100), (".o%03d" if o % 10 == 0 else "o%03d") % o)
    os.makedirs(ordner, exist_ok=True)
    for f in range(100):
        name = (".f%03d.txt" if f % 20 == 0 else "f%03d.txt" if f % 2 else "f%03d.dat") % f
        with open(os.path.join(ordner, name), "wb") as d:
            d.write(b"x" * (f * 37 % 3000))
PY
    touch "$base.fertig"
fi

bench_bauen bench_ordner_info
prog="$build/bench/bench_ordner_info"

zaehlen_find() { find "$base" | wc -l; }
# One wall time of a tool, in seconds.
einmal() {
    local s e
    s=$(date +%s.%N); "$@" >/dev/null; e=$(date +%s.%N)
    awk -v s="$s" -v e="$e" 'BEGIN { print e - s }'
}
kleiner() { awk -v v="$1" -v b="$2" 'BEGIN { print (v < b) ? v : b }'; }

"$prog" headless "$base" >/dev/null # warm
# Each count takes well under 0.1 s, where the machine's own noise moves single runs by a fifth:
# RUNDEN rounds (default 15) in which every side runs once, the best of each side kept.
du_s=1e9 find_t=1e9 headless=1e9 filter=1e9 seite=1e9
for _ in $(seq "${RUNDEN:-15}"); do
    du_s=$(kleiner "$(einmal du -s "$base")" "$du_s")
    find_t=$(kleiner "$(einmal zaehlen_find)" "$find_t")
    headless=$(kleiner "$("$prog" headless "$base" | awk '{ print $2 }')" "$headless")
    filter=$(kleiner "$("$prog" filter "$base" | awk '{ print $2 }')" "$filter")
    seite=$(kleiner "$("$prog" seite "$base" 2>/dev/null | awk '{ print $2 }')" "$seite")
done
echo "counts: $("$prog" headless "$base" | cut -d' ' -f3-) (folders files bytes); find: $(zaehlen_find) entries"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
printf 'headless %.3f du -s %.3f ratio %s (goal <= 1.0)\n' "$headless" "$du_s" "$(ratio "$headless" "$du_s")"
printf 'headless %.3f find|wc %.3f ratio %s (goal <= 1.5)\n' "$headless" "$find_t" "$(ratio "$headless" "$find_t")"
printf 'filter %.3f headless %.3f ratio %s\n' "$filter" "$headless" "$(ratio "$filter" "$headless")"
printf 'seite %.3f headless %.3f ratio %s (goal < 1.05)\n' "$seite" "$headless" "$(ratio "$seite" "$headless")"
