#!/usr/bin/env bash
# bench/rtf.sh [build dir]: times our RTF reader and writer on a generated 5 MB document (bench_rtf
# from the release build, default build/rel) and `unrtf --text` on the same file; prints both and
# the ratio. Needs unrtf (apt-get install unrtf); it is a bench tool only, not a dependency.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/rel}
command -v unrtf >/dev/null || { echo "unrtf is not installed (apt-get install unrtf)" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$build/bench/bench_rtf" "$tmp/dokument.rtf" | tee "$tmp/out"
read_ms=$(awk '$1 == "read_cpu_ms" {print $2}' "$tmp/out")
# unrtf's CPU time (user + system), best of three, in the scratch folder: unrtf writes the
# document's pictures into the current folder.
best=""
TIMEFORMAT='%3U %3S'
for run in 1 2 3; do
    t=$( { time (cd "$tmp" && unrtf --text dokument.rtf >/dev/null 2>&1); } 2>&1 )
    ms=$(awk -v t="$t" 'BEGIN { split(t, a, " "); printf "%d", (a[1] + a[2]) * 1000 }')
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done
echo "unrtf_text_cpu_ms $best"
awk -v ours="$read_ms" -v theirs="$best" \
    'BEGIN { if (ours < 1) ours = 1; printf "ratio unrtf/ours (reading, CPU) %.2f\n", theirs / ours }'
