#!/usr/bin/env bash
# Packing and unpacking beside the standard tools, in one run: a tree of ORB_BENCH_DATEIEN
# text-like files of 1-16 KB in 200 folders (default 20,000) and one file of ORB_BENCH_MB
# megabytes (default 1024), half text-like, half random, made on disk once. Best of three wall
# times of each side, and the ratio (ours / tool):
#   our ZIP job at "CompressLevel" 2 and 0 against zip -r -q -6 / -0;
#   our extraction of zip's archive against unzip -qq (the results compared with diff -r);
#   a split set (pieces of ORB_BENCH_TEIL_KB KiB, default 102400) against zip -s, and its
#   extraction through our piece view against 7zz x where 7zz is installed;
#   a self-extractor against zip, the unzipsfx stub and zip -A;
#   arj a through the packer driver against arj a on the same tree, where arj is installed.
# Goals: ratio <= 1.0 for the ZIP jobs, <= 1.05 for the driver. Everything is made in a folder
# under /tmp and removed at the end.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=gemeinsam.sh
source "$top/bench/gemeinsam.sh"
bench_bauen bench_packen
b="$build/bench/bench_packen"
work=$(mktemp -d /tmp/orbelane-bench-packen.XXXXXX)
trap 'rm -rf "$work"' EXIT
dateien=${ORB_BENCH_DATEIEN:-20000}
mb=${ORB_BENCH_MB:-1024}
teil=${ORB_BENCH_TEIL_KB:-102400}

echo "Lege $dateien Dateien und eine Datei von $mb MB an ..."
"$b" machen "$work/baum" "$dateien" "$mb"
sync
cd "$work"

# zeile <name> <ours command> <tool command>: best of three of each (strings run by bash -c).
zeile() {
    local o t
    o=$(best bash -c "$2")
    t=$(best bash -c "$3")
    awk -v n="$1" -v o="$o" -v t="$t" \
        'BEGIN { printf "%-22s ours %8.3f s  tool %8.3f s  ratio %.2f\n", n, o, t, o / t }'
}

echo "Beste von drei Läufen je Seite:"
zeile "zip Stufe 2 / -6" "rm -f o.zip; '$b' zip baum o.zip 2" "rm -f t.zip; zip -r -q -6 t.zip baum"
zeile "zip Stufe 0 / -0" "rm -f o0.zip; '$b' zip baum o0.zip 0" \
    "rm -f t0.zip; zip -r -q -0 t0.zip baum"
zeile "entpacken" "rm -rf oa; mkdir oa; '$b' entpacken t.zip oa" "rm -rf ta; unzip -qq -o t.zip -d ta"
diff -r oa/baum ta/baum >/dev/null && echo "  entpackt: gleich"
rm -rf oa ta

zeile "geteilt packen" "rm -f ot.*; '$b' zip baum ot.zip 2 teile $teil" \
    "rm -f tt.*; zip -r -q -6 -s ${teil}k tt.zip baum"
if command -v 7zz >/dev/null; then
    zeile "geteilt entpacken" "rm -rf oa; mkdir oa; '$b' entpacken tt.zip oa" \
        "rm -rf ta; 7zz x -y -bd -ota tt.zip >/dev/null"
    diff -r oa/baum ta/baum >/dev/null && echo "  entpackt: gleich"
    rm -rf oa ta
fi
rm -f ot.* tt.*
stub=$(command -v unzipsfx)
zeile "selbstentpackend" "rm -f o.exe; '$b' zip baum o.exe 2 sfx" \
    "rm -f ts.zip ts.exe; zip -r -q -6 ts.zip baum && cat '$stub' ts.zip > ts.exe && zip -q -A ts.exe"
rm -f o.exe ts.zip ts.exe

if command -v arj >/dev/null; then
    zeile "arj Treiber / arj a" "rm -f o.arj; '$b' arj baum o.arj 2" \
        "rm -f t.arj; arj a -r -y -a -m3 t.arj baum >/dev/null"
fi
