#!/usr/bin/env bash
# bench/pruefsummen.sh [build dir]: "Prüfsummen erstellen" against sha256sum (and md5sum) on one
# core, over a 1 GiB file and a tree of 20,000 files of 1-16 KB, on tmpfs (/dev/shm): the best of
# three runs each and the ratio; the two lists must be equal line for line.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$top/build/rel}")
bin=$build/bench/bench_pruefsummen
[ -x "$bin" ] || { echo "$bin fehlt: cmake -S $top -B $build -DCMAKE_BUILD_TYPE=Release -DORB_TESTS=ON && cmake --build $build --target bench_pruefsummen" >&2; exit 2; }
source "$top/bench/gemeinsam.sh"

arbeit=$(mktemp -d /dev/shm/pruefsummen.XXXXXX)
trap 'rm -rf "$arbeit"' EXIT
trap 'exit 130' INT TERM
mkdir -p "$arbeit/gross" "$arbeit/baum"
head -c $((1 << 30)) /dev/urandom >"$arbeit/gross/eins.bin"
for d in $(seq 1 200); do
    mkdir "$arbeit/baum/d$d"
    for f in $(seq 1 100); do
        head -c $(((d * 131 + f * 71) % 15360 + 1024)) /dev/urandom >"$arbeit/baum/d$d/f$f.txt"
    done
done

printf '%-22s %10s %10s %7s\n' "" "wir (s)" "Werkzeug" "Faktor"
for verfahren in sha256 md5; do
    for objekt in gross baum; do
        cd "$arbeit/$objekt"
        # Our list lies in the folder summed (and is left out of itself), the tool's beside it.
        wir=$(best taskset -c 0 "$bin" "$verfahren" "$arbeit/$objekt" "$arbeit/$objekt/wir.txt" $(ls))
        werkzeug=$(best taskset -c 0 sh -c "find . -type f ! -name wir.txt | sed 's|^\./||' | xargs -d '\n' ${verfahren}sum >'$arbeit/werkzeug.txt'")
        # The same sums for the same paths.
        if ! cmp -s <(LC_ALL=C sort "$arbeit/$objekt/wir.txt") <(LC_ALL=C sort "$arbeit/werkzeug.txt"); then
            echo "FEHLER: die Listen für $objekt ($verfahren) unterscheiden sich" >&2
            exit 1
        fi
        printf '%-22s %10.3f %10.3f %7.2f\n' "$verfahren $objekt" "$wir" "$werkzeug" \
            "$(awk -v a="$wir" -v b="$werkzeug" 'BEGIN { print a / b }')"
    done
done
