#!/usr/bin/env bash
# A .tar.xz of 100,000 small members (ORB_BENCH_MITGLIEDER) listed and unpacked through the
# archive layer beside "tar -tf" and "tar -xf", in one run: ours and tar take turns
# ORB_BENCH_RUNS times (default 3), so a busy machine hurts both alike. Prints the median and the
# smallest wall time of each and the ratio of the medians (ours / tar; the goal is 1.1 or less).
# The unpacked trees are compared with diff -r afterwards. Everything is made in a folder under
# /tmp and removed at the end. ORB_BENCH_BUILD names another release build folder (build/rel).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/bench/gemeinsam.sh"
build=${ORB_BENCH_BUILD:-$build} # another release build folder, when given
work=$(mktemp -d /tmp/orbelane-bench-tar.XXXXXX)
trap 'rm -rf "$work"' EXIT
runs=${ORB_BENCH_RUNS:-3}
mitglieder=${ORB_BENCH_MITGLIEDER:-100000}

bench_bauen bench_archives_tar
b="$build/bench/bench_archives_tar"

echo "Lege $mitglieder Dateien und das .tar.xz an ..."
"$b" machen "$work/quelle" "$mitglieder"
tar -C "$work/quelle" -cJf "$work/gross.tar.xz" .
a="$work/gross.tar.xz"
echo "Median (kleinste) aus $runs Läufen je Werkzeug, abwechselnd:"
vergleich "liste" "'$b' liste '$a'" "tar -tf '$a'"
prep() { rm -rf "$work/ours" "$work/tool"; mkdir -p "$work/ours" "$work/tool"; sync; }
vergleich "entpacken" "'$b' entpacken '$a' '$work/ours'" "tar -xf '$a' -C '$work/tool'"
unset -f prep
diff -r "$work/ours" "$work/tool" >/dev/null && echo "Entpackte Bäume gleich."
