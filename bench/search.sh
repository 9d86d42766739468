#!/usr/bin/env bash
# bench/search.sh [build dir]: the search job (driven into a pane list model by bench_search)
# against the standard tools, warm, in one run:
#   content without and with case   grep -rlF / -rliF (LC_ALL=C) and rg -j1 -uuu -l -F (-i)
#   names "*.txt" and "b?i*.t*"     find -iname ... -printf
#   duplicates                      jdupes -r and fdupes -r
#   duplicates by content alone     jdupes -r
# on a tree built once under /var/tmp (default ~1 GB: 30,000 files in 600 folders; UTF-8 and
# windows-1252 texts, binaries, dot files, a few 50 MB files; the needle in 1 % of the files, also
# at offset 0 and across 64 KB; 300 groups of equal files). SKALA=0.3 builds a smaller tree.
# Every comparison checks that both sides report the same set of files. Prints the best of
# RUNS (default 5) wall times and the ratio ours / theirs, then the same for the job alone (from
# its start to the last row in the model, without starting the program, as in the open search
# window). Removes the tree when done, also when interrupted.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/rel}
bin=$build/bench/bench_search
skala=${SKALA:-1}
[ -x "$bin" ] || { echo "$bin fehlt: cmake -S $top -B $build -DCMAKE_BUILD_TYPE=Release -DORB_TESTS=ON && cmake --build $build --target bench_search" >&2; exit 2; }
for t in grep rg find jdupes fdupes; do
    command -v "$t" >/dev/null || echo "$t fehlt (apt-get install -y ripgrep jdupes fdupes)" >&2
done

arbeit=$(mktemp -d /var/tmp/suche.XXXXXX)
laufzeit=""
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    laufzeit=$(mktemp -d)
    export XDG_RUNTIME_DIR=$laufzeit
fi
aufraeumen() {
    rm -rf "$arbeit"
    if [ -n "$laufzeit" ]; then rm -rf "$laufzeit"; fi
}
trap aufraeumen EXIT
trap 'exit 130' INT TERM

baum=$arbeit/baum
export ORBELANE_DRIVES="C=$baum"
export ORBELANE_REGISTRY=$arbeit/registry.db

echo "Baue den Baum (Skala $skala) ..."
python3 - "$baum" "$skala" <<'PY'
import os, random, sys
wurzel, skala = sys.argv[1], float(sys.argv[2])
random.seed(7)
nadel = b"Rechnungsnummer"
dateien, ordner = int(30000 * skala), max(10, int(600 * skala))
woerter = ("und der die das Brief Haus Straße Größe über Öl Ärger müde Konto Betrag Datum "
           "Kunde Auftrag Lieferung Zahlung Mahnung Angebot bitte danke Gruß Weg Zeit").split()
text = " ".join(random.choice(woerter) for _ in range(800000))
pool_utf8 = text.encode("utf-8")
pool_1252 = text.encode("cp1252")
assert nadel.lower() not in pool_utf8.lower()
ordner_liste = []
for i in range(ordner):
    o = os.path.join(wurzel, "o%02d" % (i % 30), "u%03d" % i) if i >= 30 else os.path.join(wurzel, "o%02d" % i)
    if i % 97 == 5:
        o = os.path.join(wurzel, ".versteckt%d" % i)
    os.makedirs(o, exist_ok=True)
    ordner_liste.append(o)
def scheibe(pool, n):
    a = random.randrange(0, len(pool) - n)
    return pool[a:a + n]
for i in range(dateien):
    o = ordner_liste[i % len(ordner_liste)]
    art = i % 10
    n = random.randint(2000, 60000)
    if art < 5:
        name, daten = "brief%05d.txt" % i, scheibe(pool_utf8, n)
    elif art < 7:
        name, daten = "alt%05d.txt" % i, scheibe(pool_1252, n)
    elif art < 9:
        name, daten = "bild%05d.bin" % i, os.urandom(n)
    else:
        name, daten = ".punkt%05d.cfg" % i, scheibe(pool_utf8, n)
    if i % 100 == 3:
        lage = i % 3
        teil = nadel if i % 200 != 3 else nadel.upper()
        if lage == 0:
            daten = teil + daten
        elif lage == 1 and len(daten) > 70000:
            daten = daten[:65536 - 5] + teil + daten[65536 - 5:]
        else:
            p = random.randrange(0, len(daten))
            daten = daten[:p] + teil + daten[p:]
    with open(os.path.join(o, name), "wb") as f:
        f.write(daten)
# Groups of equal files: the same name and bytes in two or three folders.
for g in range(int(300 * skala)):
    daten = os.urandom(random.randint(1000, 30000))
    for k in range(2 + g % 2):
        o = ordner_liste[(g * 7 + k * 13) % len(ordner_liste)]
        with open(os.path.join(o, "doppelt%04d.dat" % g), "wb") as f:
            f.write(daten)
# A few large files, the needle at the end of one.
for g in range(max(1, int(5 * skala))):
    with open(os.path.join(ordner_liste[g], "gross%d.bin" % g), "wb") as f:
        for _ in range(50):
            f.write(os.urandom(1 << 20))
        if g == 0:
            f.write(nadel)
PY
echo "$(find "$baum" -type f | wc -l) Dateien, $(du -sh "$baum" | cut -f1)"

# The best wall time in seconds of RUNS runs (default 5) of the command (output thrown away).
best() {
    local b=1e9
    for _ in $(seq "${RUNS:-5}"); do
        local s e
        s=$(date +%s.%N); "$@" >/dev/null 2>&1 || true; e=$(date +%s.%N)
        b=$(awk -v s="$s" -v e="$e" -v b="$b" 'BEGIN { d = e - s; print (d < b) ? d : b }')
    done
    echo "$b"
}
# Same set of files from both commands (the first tab-separated field of each line, sorted,
# empty lines dropped).
gleich() {
    local a b
    a=$("$@" 2>/dev/null | cut -f1 | grep -v '^$' | sort | md5sum)
    echo "$a"
}
# The best time of the job itself (from its start to the last row, without the program's start),
# as bench_search writes it to standard error.
innen() {
    local b=1e9
    for _ in $(seq "${RUNS:-5}"); do
        local d
        d=$("$@" 2>&1 >/dev/null | sed -n 's/.*Suche \([0-9.]*\) s.*/\1/p')
        b=$(awk -v d="$d" -v b="$b" 'BEGIN { print (d < b) ? d : b }')
    done
    echo "$b"
}
vergleich() { # titel, ours..., --, theirs...
    local titel=$1; shift
    local ours=() theirs=()
    while [ "$1" != "--" ]; do ours+=("$1"); shift; done; shift
    theirs=("$@")
    local m1 m2 t1 t2 n
    m1=$(gleich "${ours[@]}"); m2=$(gleich "${theirs[@]}")
    n=$("${ours[@]}" 2>/dev/null | grep -vc '^$' || true)
    t1=$(best "${ours[@]}"); t2=$(best "${theirs[@]}")
    local satz="gleich"
    [ "$m1" = "$m2" ] || satz="VERSCHIEDEN"
    printf '%-44s %6s Treffer %-11s wir %6.3f s  %-8s %6.3f s  Verhältnis %5.2f\n' "$titel" "$n" \
        "$satz" "$t1" "${theirs[0]}" "$t2" "$(awk -v a="$t1" -v b="$t2" 'BEGIN { print a / b }')"
    local ti
    ti=$(innen "${ours[@]}")
    printf '%-44s %6s         %-11s ohne Programmstart %6.3f s           Verhältnis %5.2f\n' "" "" "" \
        "$ti" "$(awk -v a="$ti" -v b="$t2" 'BEGIN { print a / b }')"
}

# Warm the cache.
find "$baum" -type f -exec cat {} + >/dev/null

export LC_ALL=C
vergleich "Inhalt Rechnungsnummer ohne Groß/Klein" "$bin" text Rechnungsnummer 'c:\' -- grep -rliF Rechnungsnummer "$baum"
vergleich "Inhalt Rechnungsnummer ohne Groß/Klein" "$bin" text Rechnungsnummer 'c:\' -- rg -j1 -uuu -l -i -F Rechnungsnummer "$baum"
vergleich "Inhalt Rechnungsnummer mit Groß/Klein" "$bin" textcase Rechnungsnummer 'c:\' -- grep -rlF Rechnungsnummer "$baum"
vergleich "Inhalt Rechnungsnummer mit Groß/Klein" "$bin" textcase Rechnungsnummer 'c:\' -- rg -j1 -uuu -l -F Rechnungsnummer "$baum"
vergleich "Namen *.txt" "$bin" name '*.txt' 'c:\' -- find "$baum" -iname '*.txt' -printf '%p\n'
vergleich "Namen b?i*.t*" "$bin" name 'b?i*.t*' 'c:\' -- find "$baum" -iname 'b?i*.t*' -printf '%p\n'
# The list shows each hit's size and date: find reading and printing them too (a stat of every
# hit, as we must).
vergleich "Namen *.txt, Größe und Zeit" "$bin" name '*.txt' 'c:\' -- find "$baum" -iname '*.txt' -printf '%p\t%s\t%t\n'
vergleich "Duplikate" "$bin" dupes 'c:\' -- jdupes -r -q "$baum"
vergleich "Duplikate" "$bin" dupes 'c:\' -- fdupes -r -q "$baum"
vergleich "Duplikate nach Inhalt" "$bin" inhalt 'c:\' -- jdupes -r -q "$baum"
