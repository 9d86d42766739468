#!/usr/bin/env bash
# The archive jobs beside the standard tools, in the same run: a ZIP of 100,000 small members and
# a ZIP of one 500 MB member (listing, extracting all, testing all against unzip -l,
# unzip -qq -o -d, unzip -t), and UU and Base64 of a 200 MB file (against sharutils
# uuencode/uudecode and coreutils base64). Ours and the tool take turns, ORB_BENCH_RUNS rounds
# (default 5), so a busy machine hurts both alike; prints the median and the smallest wall time
# of each and the ratio of the medians (ours / tool). Every output is removed before each run,
# so both write a new file; our decoded files are checked with cmp afterwards. Everything is made in a folder under /tmp and removed at the end.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build/rel"
work=$(mktemp -d /tmp/orbelane-bench-archives.XXXXXX)
trap 'rm -rf "$work"' EXIT
runs=${ORB_BENCH_RUNS:-5}

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORB_TESTS=ON >/dev/null
fi
cmake --build "$build" --target bench_archives -j2 >/dev/null
b="$build/bench/bench_archives"

echo "Lege die Archive an ..."
"$b" machen-viele "$work/viele.zip" 100000
"$b" machen-gross "$work/gross.zip" 500
head -c $((200 << 20)) /dev/urandom >"$work/daten.bin"
echo "Median (kleinste) aus $runs Läufen je Werkzeug, abwechselnd:"

for zip in viele gross; do
    a="$work/$zip.zip"
    vergleich "liste $zip" "'$b' liste '$a'" "unzip -l '$a'"
    prep() { rm -rf "$work/ziel"; mkdir -p "$work/ziel"; sync; }
    vergleich "entpacken $zip" "'$b' entpacken '$a' '$work/ziel'" \
        "unzip -qq -o '$a' -d '$work/ziel'"
    unset -f prep
    rm -rf "$work/ziel"
    vergleich "testen $zip" "'$b' testen '$a'" "unzip -tqq '$a'"
done

d="$work/daten.bin"
prep() { rm -f "$work"/ours.* "$work"/tool.*; sync; }
vergleich "uu kodieren" "'$b' uu '$d' '$work/ours.uue'" \
    "uuencode '$d' daten.bin > '$work/tool.uue'"
uuencode "$d" daten.bin >"$work/quelle.uue"
vergleich "uu dekodieren" "'$b' uudecode '$work/quelle.uue' '$work/ours.bin'" \
    "uudecode -o '$work/tool.bin' '$work/quelle.uue'"
"$b" uudecode "$work/quelle.uue" "$work/ours.bin" >/dev/null
cmp "$d" "$work/ours.bin"
vergleich "base64 kodieren" "'$b' b64 '$d' '$work/ours.b64'" "base64 '$d' > '$work/tool.b64'"
base64 "$d" >"$work/quelle.b64"
{
    printf 'Content-Type: application/octet-stream; name="daten.bin"\nContent-Transfer-Encoding: base64\n\n'
    cat "$work/quelle.b64"
} >"$work/quelle.mime"
vergleich "base64 dekodieren" "'$b' b64decode '$work/quelle.mime' '$work/ours.bin'" \
    "base64 -d '$work/quelle.b64' > '$work/tool.bin'"
"$b" b64decode "$work/quelle.mime" "$work/ours.bin" >/dev/null
cmp "$d" "$work/ours.bin"
