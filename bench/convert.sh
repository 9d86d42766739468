#!/usr/bin/env bash
# bench/convert.sh [build dir] [count]: 500 (or count) pictures of 800 x 600 as BMP and as JPEG,
# and a fifth of them also as GIF and PCX; converts BMP -> JPEG (quality 100) and JPEG -> BMP with
# our conversion job (bench_convert from the release build, default build/rel), with one
# `mogrify -path` and with one `convert` per file, everything on one core. Prints the times and
# the ratios, and checks that every output decodes. Needs ImageMagick 6 (apt-get install
# imagemagick); it is a bench tool only, not a dependency.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/rel}
anzahl=${2:-500}
mogrify=$(command -v mogrify-im6.q16 || true)
convert=$(command -v convert-im6.q16 || true)
identify=$(command -v identify-im6.q16 || command -v identify || true)
if [ -z "$mogrify" ] || [ -z "$convert" ] || [ -z "$identify" ]; then
    echo "ImageMagick 6 (mogrify-im6.q16, convert-im6.q16) is missing: apt-get install imagemagick" >&2
    exit 1
fi
export MAGICK_THREAD_LIMIT=1 QT_QPA_PLATFORM=offscreen
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
eins="taskset -c 0"

"$build/bench/bench_convert" make "$tmp/q" "$anzahl"
mkdir -p "$tmp/bmp" "$tmp/jpg"
mv "$tmp"/q/*.bmp "$tmp/bmp/"
mv "$tmp"/q/*.jpg "$tmp/jpg/"
# GIF and PCX of a fifth of them: read by the job only (a smoke run, not timed against others).
mkdir -p "$tmp/gif" "$tmp/pcx"
for f in $(ls "$tmp/bmp" | head -n $((anzahl / 5))); do
    "$convert" "$tmp/bmp/$f" "$tmp/gif/${f%.bmp}.gif"
    "$convert" "$tmp/bmp/$f" "$tmp/pcx/${f%.bmp}.pcx"
done

ms() { # wall milliseconds of a command
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

pruefen() { # every file of a folder decodes, and there are n of them
    local ordner=$1 n=$2
    local da
    da=$(ls "$ordner" | wc -l)
    [ "$da" -eq "$n" ] || { echo "FEHLER: $ordner hat $da statt $n Dateien" >&2; exit 1; }
    "$identify" -regard-warnings "$ordner"/* >/dev/null 2>&1 || {
        echo "FEHLER: nicht lesbar in $ordner" >&2
        exit 1
    }
}

lauf() { # richtung quellendung zielendung
    local nach=$1 von=$2 ext=$3
    rm -rf "$tmp/o1" "$tmp/o2" "$tmp/o3"
    mkdir -p "$tmp/o1" "$tmp/o2" "$tmp/o3"
    local ours mog conv
    ours=$(ms $eins "$build/bench/bench_convert" "$nach" "$tmp/$von" "$von" "$tmp/o1" 100)
    pruefen "$tmp/o1" "$anzahl"
    mog=$(ms $eins "$mogrify" -path "$tmp/o2" -format "$ext" -quality 100 "$tmp/$von"/*."$von")
    pruefen "$tmp/o2" "$anzahl"
    conv=$(ms $eins bash -c 'for f in "$1"/*."$2"; do b=$(basename "$f"); "$3" "$f" -quality 100 "$4/${b%.*}.$5"; done' \
        _ "$tmp/$von" "$von" "$convert" "$tmp/o3" "$ext")
    pruefen "$tmp/o3" "$anzahl"
    echo "$von -> $ext: ours ${ours} ms, mogrify ${mog} ms, convert per file ${conv} ms"
    awk -v o="$ours" -v m="$mog" -v c="$conv" -v t="$von->$ext" \
        'BEGIN { if (o < 1) o = 1; printf "ratio mogrify/ours (%s) %.2f\nratio convert/ours (%s) %.2f\n", t, m / o, t, c / o }'
}

lauf jpg bmp jpg
lauf bmp jpg bmp
for art in gif pcx; do
    rm -rf "$tmp/o1" && mkdir -p "$tmp/o1"
    n=$(ls "$tmp/$art" | wc -l)
    t=$(ms $eins "$build/bench/bench_convert" jpg "$tmp/$art" "$art" "$tmp/o1" 100)
    pruefen "$tmp/o1" "$n"
    echo "$art -> jpg: ours ${t} ms for $n files"
done
