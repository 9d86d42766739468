#!/usr/bin/env bash
# The archive jobs beside the standard tools, in the same run: a ZIP of 100,000 small members and
# a ZIP of one 500 MB member (listing, extracting all, testing all against unzip -l, unzip -o -d,
# unzip -t), and UU and Base64 of a 200 MB file (against sharutils uuencode/uudecode and coreutils
# base64). Best of three runs each; prints the times and ratios (ours / tool). Everything is made
# in a folder under /tmp and removed at the end.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build/rel"
work=$(mktemp -d /tmp/orbelane-bench-archives.XXXXXX)
trap 'rm -rf "$work"' EXIT
runs=${ORB_BENCH_RUNS:-3}

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORB_TESTS=ON >/dev/null
fi
cmake --build "$build" --target bench_archives -j2 >/dev/null
b="$build/bench/bench_archives"

# best <command...>: the best wall time of $runs runs, in seconds (a "prep" function, when set,
# runs untimed before each).
best() {
    local beste=1e9 s e
    for _ in $(seq "$runs"); do
        if declare -F prep >/dev/null; then prep; fi
        s=$(date +%s.%N)
        "$@" >/dev/null
        e=$(date +%s.%N)
        beste=$(awk -v s="$s" -v e="$e" -v b="$beste" 'BEGIN { d = e - s; print (d < b) ? d : b }')
    done
    echo "$beste"
}
vergleich() { # name ours tool
    awk -v n="$1" -v o="$2" -v t="$3" 'BEGIN { printf "%-22s ours %7.3f s  tool %7.3f s  ratio %.2f\n", n, o, t, o / t }'
}

echo "Lege die Archive an ..."
"$b" machen-viele "$work/viele.zip" 100000
"$b" machen-gross "$work/gross.zip" 500
head -c $((200 << 20)) /dev/urandom > "$work/daten.bin"

for zip in viele gross; do
    a="$work/$zip.zip"
    vergleich "liste $zip" "$(best "$b" liste "$a")" "$(best unzip -l "$a")"
    prep() { rm -rf "$work/ziel"; mkdir -p "$work/ziel"; sync; }
    ours=$(best "$b" entpacken "$a" "$work/ziel")
    tool=$(best unzip -qq -o "$a" -d "$work/ziel")
    unset -f prep
    rm -rf "$work/ziel"
    vergleich "entpacken $zip" "$ours" "$tool"
    vergleich "testen $zip" "$(best "$b" testen "$a")" "$(best unzip -tqq "$a")"
done

d="$work/daten.bin"
vergleich "uu kodieren" "$(best "$b" uu "$d" "$work/ours.uue")" \
    "$(best sh -c "uuencode '$d' daten.bin > '$work/tool.uue'")"
vergleich "uu dekodieren" "$(best "$b" uudecode "$work/tool.uue" "$work/ours.bin")" \
    "$(best uudecode -o "$work/tool.bin" "$work/tool.uue")"
cmp "$d" "$work/ours.bin"
vergleich "base64 kodieren" "$(best "$b" b64 "$d" "$work/ours.b64")" \
    "$(best sh -c "base64 '$d' > '$work/tool.b64'")"
{ printf 'Content-Type: application/octet-stream; name="daten.bin"\nContent-Transfer-Encoding: base64\n\n'; cat "$work/tool.b64"; } > "$work/tool.mime"
vergleich "base64 dekodieren" "$(best "$b" b64decode "$work/tool.mime" "$work/ours64.bin")" \
    "$(best sh -c "base64 -d '$work/tool.b64' > '$work/tool64.bin'")"
cmp "$d" "$work/ours64.bin"
