#!/usr/bin/env bash
# bench/copy.sh [build dir]: the batch file engine against cp -a and tar cf - | tar xf -, on a
# tmpfs folder (/dev/shm) and on the disk (/var/tmp): one 1 GiB file and a tree of 20,000 files of
# 1-16 KB in 200 folders. The engine runs with progress on (a counting Fortschritt), with progress
# off, and with the real progress window under the offscreen platform. Each tool runs RUNS times
# (default 5), the tools taking turns (each round begun by another) so a busy machine hurts all
# alike; prints the median and smallest wall time, the median CPU time and the ratios. Needs
# about 2.5 GB free in each place at a time and removes everything it made, also when
# interrupted.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/rel}
bin=$build/bench/bench_copy
runs=${RUNS:-5}
[ -x "$bin" ] || { echo "$bin fehlt: cmake -S $top -B $build -DCMAKE_BUILD_TYPE=Release -DORB_TESTS=ON && cmake --build $build --target bench_copy" >&2; exit 2; }

orte=()
[ -d /dev/shm ] && orte+=(/dev/shm)
orte+=(/var/tmp)

arbeit=""
# Qt wants a runtime folder; a private one keeps its warning out of the table.
laufzeit=""
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    laufzeit=$(mktemp -d)
    export XDG_RUNTIME_DIR=$laufzeit
fi
aufraeumen() {
    if [ -n "$arbeit" ]; then rm -rf "$arbeit"; fi
    if [ -n "$laufzeit" ]; then rm -rf "$laufzeit"; fi
}
trap aufraeumen EXIT
trap 'exit 130' INT TERM

# The median and the smallest of the numbers given as arguments.
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
kleinste() { printf '%s\n' "$@" | sort -g | head -1; }

werkzeuge=(zaehlend still fenster cp tar)

# einmal <objekt> <werkzeug>: copies quelle/<objekt> into an empty ziel; writes "wall cpu" in
# seconds (cpu = user + system time of the copy and its children) to $arbeit/ergebnis.
einmal() {
    local objekt=$1 werkzeug=$2
    rm -rf "$arbeit/ziel"
    mkdir "$arbeit/ziel"
    # Earlier runs' writes go to disk before the clock starts, not during.
    sync -f "$arbeit"
    local q="$arbeit/quelle/$objekt" z="$arbeit/ziel" zeit="$arbeit/zeit"
    case $werkzeug in
    zaehlend | still) /usr/bin/time -o "$zeit" -f "%e %U %S" "$bin" "$werkzeug" "$q" "$z" ;;
    fenster) QT_QPA_PLATFORM=offscreen /usr/bin/time -o "$zeit" -f "%e %U %S" "$bin" fenster "$q" "$z" 2>/dev/null ;;
    cp) /usr/bin/time -o "$zeit" -f "%e %U %S" cp -a "$q" "$z/" ;;
    tar) /usr/bin/time -o "$zeit" -f "%e %U %S" bash -c 'cd "$1" && tar cf - "$2" | (cd "$3" && tar xf -)' _ "$arbeit/quelle" "$objekt" "$z" ;;
    esac
    # The copy must be complete and equal to the source.
    if ! diff -rq --no-dereference "$q" "$z/$objekt" >/dev/null; then
        echo "FEHLER: $werkzeug hat $objekt nicht richtig kopiert" >&2
        exit 1
    fi
    awk '{printf "%.3f %.3f\n", $1, $2 + $3}' "$zeit" >"$arbeit/ergebnis"
}

verhaeltnis() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

beschreibung() {
    case $1 in
    zaehlend) echo "Stapel, Fortschritt an" ;;
    still) echo "Stapel, ohne Fortschritt" ;;
    fenster) echo "Stapel, Fenster (offscreen)" ;;
    cp) echo "cp -a" ;;
    tar) echo "tar cf - | tar xf -" ;;
    esac
}

for ort in "${orte[@]}"; do
    frei=$(df --output=avail -B1 "$ort" | tail -1)
    if [ "$frei" -lt $((3 * 1024 * 1024 * 1024)) ]; then
        echo "$ort: zu wenig Platz, übersprungen"
        continue
    fi
    arbeit=$(mktemp -d "$ort/orb-bench-copy-XXXXXX")
    mkdir "$arbeit/quelle"
    dd if=/dev/urandom of="$arbeit/quelle/gross.bin" bs=1M count=1024 status=none
    "$bin" erzeugen-baum "$arbeit/quelle/baum"
    fs=$(stat -f -c %T "$ort")
    echo "== $ort ($fs): $runs Läufe je Werkzeug, abwechselnd; Sekunden Wand (Median/kleinste) und CPU (Median)"
    for objekt in gross.bin baum; do
        declare -A wand=() cpu=()
        for runde in $(seq "$runs"); do
            # Each round starts with another tool: the first after a round's cleanup may pay
            # for it (freeing the last copy's blocks), and no tool should always be that one.
            for k in "${!werkzeuge[@]}"; do
                w=${werkzeuge[$(((k + runde) % ${#werkzeuge[@]}))]}
                einmal "$objekt" "$w"
                read -r t c <"$arbeit/ergebnis"
                wand[$w]+="$t "
                cpu[$w]+="$c "
            done
        done
        name=$([ "$objekt" = gross.bin ] && echo "1 GiB Datei" || echo "20000 kleine Dateien")
        echo "-- $name"
        declare -A med=() klein=() cmed=()
        for w in "${werkzeuge[@]}"; do
            # shellcheck disable=SC2086
            med[$w]=$(median ${wand[$w]})
            # shellcheck disable=SC2086
            klein[$w]=$(kleinste ${wand[$w]})
            # shellcheck disable=SC2086
            cmed[$w]=$(median ${cpu[$w]})
            printf '   %-30s %7s / %7s   CPU %7s\n' "$(beschreibung "$w")" "${med[$w]}" "${klein[$w]}" "${cmed[$w]}"
        done
        printf '   Stapel/cp -a:   Wand %s (kleinste %s), CPU %s\n' \
            "$(verhaeltnis "${med[zaehlend]}" "${med[cp]}")" \
            "$(verhaeltnis "${klein[zaehlend]}" "${klein[cp]}")" \
            "$(verhaeltnis "${cmed[zaehlend]}" "${cmed[cp]}")"
        printf '   Stapel/tar:     Wand %s (kleinste %s)\n' \
            "$(verhaeltnis "${med[zaehlend]}" "${med[tar]}")" \
            "$(verhaeltnis "${klein[zaehlend]}" "${klein[tar]}")"
        printf '   Fortschritt an/aus: Wand %s (kleinste %s), CPU %s;  Fenster/aus: Wand %s, CPU %s\n' \
            "$(verhaeltnis "${med[zaehlend]}" "${med[still]}")" \
            "$(verhaeltnis "${klein[zaehlend]}" "${klein[still]}")" \
            "$(verhaeltnis "${cmed[zaehlend]}" "${cmed[still]}")" \
            "$(verhaeltnis "${med[fenster]}" "${med[still]}")" \
            "$(verhaeltnis "${cmed[fenster]}" "${cmed[still]}")"
        unset wand cpu med klein cmed
    done
    # Replacing: the tree copied once more onto its copy. The engine gives up an old file only
    # for a new one that is safe on disk (one syncfs per batch of 1,000 files or 256 MiB);
    # cp -a overwrites in place, where a crash leaves a truncated file.
    echo "-- 20000 kleine Dateien ersetzen (Median aus $runs)"
    declare -A ers=()
    for _ in $(seq "$runs"); do
        for w in ersetzen cp; do
            rm -rf "$arbeit/ziel"
            mkdir "$arbeit/ziel"
            cp -a "$arbeit/quelle/baum" "$arbeit/ziel/"
            sync -f "$arbeit"
            if [ "$w" = ersetzen ]; then
                /usr/bin/time -o "$arbeit/zeit" -f "%e" "$bin" ersetzen "$arbeit/quelle/baum" "$arbeit/ziel"
            else
                /usr/bin/time -o "$arbeit/zeit" -f "%e" cp -a "$arbeit/quelle/baum" "$arbeit/ziel/"
            fi
            ers[$w]+="$(cat "$arbeit/zeit") "
        done
    done
    # shellcheck disable=SC2086
    e=$(median ${ers[ersetzen]})
    # shellcheck disable=SC2086
    c=$(median ${ers[cp]})
    printf '   Stapel (sicher) %s s, cp -a (in place) %s s, Verhältnis %s\n' "$e" "$c" "$(verhaeltnis "$e" "$c")"
    unset ers
    rm -rf "$arbeit"
    arbeit=""
done
