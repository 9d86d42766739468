#!/usr/bin/env bash
# bench/split_sync.sh [build dir]: splitting, joining, comparing and synchronising with the
# program's jobs against the standard tools, on data it makes in /var/tmp (or $ORT):
#   - a 2 GiB file split into 100 MiB pieces and joined again, against split -b and cat;
#   - two equal 1 GiB files, and two that differ in their last byte, against cmp;
#   - 20,000 files of 1-16 KB in 200 folders synchronised into an empty folder, again with
#     nothing to do, and with 1 % touched, against rsync -a --update (and against rsync followed
#     by sync -f, which is as safe as ours).
# Each tool runs RUNS times (default 3), taking turns; prints the median wall times and ratios.
# Needs about 7 GB free; removes everything it made, also when interrupted.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/rel}
bin=$build/bench/bench_split_sync
baum=$build/bench/bench_copy
runs=${RUNS:-3}
for b in "$bin" "$baum"; do
    [ -x "$b" ] || { echo "$b fehlt: cmake -S $top -B $build -DCMAKE_BUILD_TYPE=Release -DORB_TESTS=ON && cmake --build $build --target bench_split_sync bench_copy" >&2; exit 2; }
done
command -v rsync >/dev/null || { echo "rsync fehlt (apt-get install rsync)" >&2; exit 2; }

ort=${ORT:-/var/tmp}
arbeit=$(mktemp -d "$ort/orb-bench-split-XXXXXX")
trap 'rm -rf "$arbeit"' EXIT
trap 'exit 130' INT TERM

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
verhaeltnis() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
# Wall seconds of one command (its output dropped; exit status 0 or 1 both count as done).
zeit() {
    local s e
    s=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || [ $? -eq 1 ] || { echo "FEHLER: $*" >&2; exit 1; }
    e=$(date +%s.%N)
    awk -v s="$s" -v e="$e" 'BEGIN {printf "%.3f", e - s}'
}
# vergleichen <name> <eigenes Kommando...> -- <Werkzeug-Kommando...>: RUNS rounds, each begun by
# the other tool than the round before; $vorher (a function name) runs before every single run.
vorher=true
vergleichen() {
    local name=$1
    shift
    local eigen=() werkzeug=()
    while [ "$1" != -- ]; do eigen+=("$1"); shift; done
    shift
    werkzeug=("$@")
    local a="" b=""
    for runde in $(seq "$runs"); do
        if [ $((runde % 2)) -eq 1 ]; then
            $vorher; a+="$(zeit "${eigen[@]}") "
            $vorher; b+="$(zeit "${werkzeug[@]}") "
        else
            $vorher; b+="$(zeit "${werkzeug[@]}") "
            $vorher; a+="$(zeit "${eigen[@]}") "
        fi
    done
    # shellcheck disable=SC2086
    local ma mb
    ma=$(median $a)
    # shellcheck disable=SC2086
    mb=$(median $b)
    printf '   %-44s eigen %7s s, %-22s %7s s, Verhältnis %s\n' "$name" "$ma" "${werkzeug[0]}" "$mb" \
        "$(verhaeltnis "$ma" "$mb")"
}

echo "== $ort ($(stat -f -c %T "$ort")): Median aus $runs Läufen"

# Split and join.
mkdir "$arbeit/teile" "$arbeit/split"
dd if=/dev/urandom of="$arbeit/gross.bin" bs=1M count=2048 status=none
teile_leeren() { rm -f "$arbeit"/teile/* "$arbeit"/split/*; sync -f "$arbeit"; }
vorher=teile_leeren
vergleichen "2 GiB trennen (100 MiB)" "$bin" trennen "$arbeit/gross.bin" "$arbeit/teile/gross" 104857600 \
    -- split -b 100M "$arbeit/gross.bin" "$arbeit/split/gross."
"$bin" trennen "$arbeit/gross.bin" "$arbeit/teile/gross" 104857600
split -b 100M "$arbeit/gross.bin" "$arbeit/split/gross."
cat_alle() { cat "$arbeit"/split/gross.* >"$arbeit/cat.bin"; }
ziel_leeren() { rm -f "$arbeit/zusammen.bin" "$arbeit/cat.bin"; sync -f "$arbeit"; }
vorher=ziel_leeren
vergleichen "2 GiB zusammenführen" "$bin" zusammen "$arbeit/teile/gross" "$arbeit/zusammen.bin" \
    -- cat_alle
"$bin" zusammen "$arbeit/teile/gross" "$arbeit/zusammen.bin"
cmp "$arbeit/gross.bin" "$arbeit/zusammen.bin" || { echo "FEHLER: zusammengeführt ist nicht gleich" >&2; exit 1; }
rm -rf "$arbeit/teile" "$arbeit/split" "$arbeit/zusammen.bin" "$arbeit/cat.bin" "$arbeit/gross.bin"

# Compare.
dd if=/dev/urandom of="$arbeit/a.bin" bs=1M count=1024 status=none
cp "$arbeit/a.bin" "$arbeit/b.bin"
cp "$arbeit/a.bin" "$arbeit/c.bin"
printf '\xff' | dd of="$arbeit/c.bin" bs=1 seek=$((1024 * 1024 * 1024 - 1)) conv=notrunc status=none
cmp -s "$arbeit/a.bin" "$arbeit/c.bin" && printf '\xfe' | dd of="$arbeit/c.bin" bs=1 seek=$((1024 * 1024 * 1024 - 1)) conv=notrunc status=none
vorher=true
vergleichen "1 GiB vergleichen, gleich" "$bin" vergleichen "$arbeit/a.bin" "$arbeit/b.bin" \
    -- cmp "$arbeit/a.bin" "$arbeit/b.bin"
vergleichen "1 GiB vergleichen, letztes Byte anders" "$bin" vergleichen "$arbeit/a.bin" "$arbeit/c.bin" \
    -- cmp "$arbeit/a.bin" "$arbeit/c.bin"
rm -f "$arbeit"/*.bin

# Synchronise.
"$baum" erzeugen-baum "$arbeit/quelle"
leer() { rm -rf "$arbeit/eigen" "$arbeit/rsync"; mkdir "$arbeit/eigen" "$arbeit/rsync"; sync -f "$arbeit"; }
vorher=leer
vergleichen "20000 Dateien in leeren Ordner" "$bin" angleichen "$arbeit/quelle" "$arbeit/eigen" \
    -- rsync -a --update "$arbeit/quelle/" "$arbeit/rsync/"
leer
"$bin" angleichen "$arbeit/quelle" "$arbeit/eigen"
rsync -a --update "$arbeit/quelle/" "$arbeit/rsync/"
diff -r "$arbeit/quelle" "$arbeit/eigen" >/dev/null || { echo "FEHLER: synchronisiert ist nicht gleich" >&2; exit 1; }
vorher=true
vergleichen "20000 Dateien, nichts zu tun" "$bin" angleichen "$arbeit/quelle" "$arbeit/eigen" \
    -- rsync -a --update "$arbeit/quelle/" "$arbeit/rsync/"
# 1 %: every hundredth file gets new content and a newer time. Times are compared in whole
# seconds and a file changed in the same second as its copy is a question for the user (answered
# "no" here): the wait puts every change in a later second than the run before, so both sides
# have the same files to copy. Everything written before is brought to disk first, untimed: the
# flush of our run would otherwise write what the runs before it (rsync's among them) left.
beruehren() {
    sleep 1.1
    find "$arbeit/quelle" -name 'datei*0.bin' -path '*/u0/*' -print0 |
        xargs -0 -n 200 sh -c 'for f; do printf x >>"$f"; done; touch "$@"' _
    sync -f "$arbeit"
}
vorher=beruehren
vergleichen "20000 Dateien, 1 % berührt" "$bin" angleichen "$arbeit/quelle" "$arbeit/eigen" \
    -- rsync -a --update "$arbeit/quelle/" "$arbeit/rsync/"
# Ours brings every replaced file to disk before its old version goes (one syncfs of the target);
# rsync does not. The same work with the same safety: rsync followed by a flush of the target.
rsync_sicher() { rsync -a --update "$arbeit/quelle/" "$arbeit/rsync/" && sync -f "$arbeit/rsync"; }
vergleichen "20000 Dateien, 1 % berührt, beide auf der Platte" "$bin" angleichen "$arbeit/quelle" \
    "$arbeit/eigen" -- rsync_sicher
# The last round touched the files once more after the own run: one more run catches up.
"$bin" angleichen "$arbeit/quelle" "$arbeit/eigen"
diff -r "$arbeit/quelle" "$arbeit/eigen" >/dev/null || { echo "FEHLER: nach dem Berühren nicht gleich" >&2; exit 1; }
