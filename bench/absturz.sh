#!/usr/bin/env bash
# bench/absturz.sh [build dir]: kills the batch engine with SIGKILL at random moments and checks
# what the next start of parvane leaves. Two cases, KILLS times each (default 20):
#   ersetzen     a file of MB megabytes (default 300) copied over an older, smaller one in another
#                folder on the disk (/var/tmp);
#   verschieben  the same moved from a tmpfs (/dev/shm) onto the disk, over an older file.
# After each kill parvane is started (offscreen, with a private registry folder) and stopped
# once the records of the killed process are settled. Then the target folder must hold no
# hidden scratch file (.orbelane-*), the target must be the old file or the complete new one
# (cmp), and a moved source must still be there unless its copy is complete. The moments are
# spread over the time an undisturbed run (measured first) takes until the new file has its
# name, plus a tenth. Prints one line per kill and a summary; exit 1 on any violation. Removes
# everything it made.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/rel}
kopierer=$build/bench/bench_copy
parvane=$build/bin/parvane
kills=${KILLS:-20}
mb=${MB:-300}
for b in "$kopierer" "$parvane"; do
    [ -x "$b" ] || { echo "$b fehlt: cmake -S $top -B $build -DCMAKE_BUILD_TYPE=Release -DORB_TESTS=ON && cmake --build $build" >&2; exit 2; }
done

arbeit=$(mktemp -d /var/tmp/orb-absturz.XXXXXX)
schnell=$(mktemp -d /dev/shm/orb-absturz.XXXXXX)
laufzeit=$(mktemp -d)
aufraeumen() { rm -rf "$arbeit" "$schnell" "$laufzeit"; }
trap aufraeumen EXIT
trap 'exit 130' INT TERM
export XDG_RUNTIME_DIR=$laufzeit
# A private world: registry file, drive memory and scratch records live beside it.
export ORBELANE_REGISTRY=$arbeit/privat/registry.db
export ORBELANE_DRIVES="C=$arbeit"
export QT_QPA_PLATFORM=offscreen
# A sanitizer build (build/test) would report its leak check of a killed program as a failure.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
mkdir -p "$arbeit/privat"
journal=$arbeit/privat/zwischendateien

head -c $((mb << 20)) /dev/urandom >"$arbeit/neu.bin"
head -c $((mb << 19)) /dev/urandom >"$arbeit/alt.bin"

# vorbereiten <fall>: source and target as before a run; prints "quelle zielordner".
vorbereiten() {
    local fall=$1 q
    rm -rf "$arbeit/ziel" "$arbeit/quelle" "$schnell/quelle"
    mkdir -p "$arbeit/ziel"
    cp "$arbeit/alt.bin" "$arbeit/ziel/gross.bin"
    if [ "$fall" = verschieben ]; then q=$schnell/quelle; else q=$arbeit/quelle; fi
    mkdir -p "$q"
    cp "$arbeit/neu.bin" "$q/gross.bin"
    sync -f "$arbeit"
    echo "$q/gross.bin $arbeit/ziel"
}

# Starts parvane and stops it once no record of a gone process is left (20 s at most).
parvane_starten() {
    "$parvane" >/dev/null 2>&1 &
    local pid=$! i
    for ((i = 0; i < 200; i++)); do
        sleep 0.1
        # parvane's own record may exist; the killed process's must be gone.
        if ! ls "$journal"/*.journal 2>/dev/null | grep -v -- "-$pid-" | grep -q .; then break; fi
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

fehler=0
for fall in ersetzen verschieben; do
    # One undisturbed run gives the span the kills are spread over: until the new file took the
    # old one's name (its inode changed), which is where a crash can leave something behind.
    read -r quelle ziel < <(vorbereiten "$fall")
    altInode=$(stat -c %i "$ziel/gross.bin")
    start=$(date +%s.%N)
    "$kopierer" "$fall" "$quelle" "$ziel" &
    pid=$!
    dauer=""
    while kill -0 "$pid" 2>/dev/null; do
        if [ -z "$dauer" ] && [ "$(stat -c %i "$ziel/gross.bin")" != "$altInode" ]; then
            dauer=$(echo "$(date +%s.%N) - $start" | bc -l)
        fi
        sleep 0.005
    done
    wait "$pid"
    gesamt=$(echo "$(date +%s.%N) - $start" | bc -l)
    [ -n "$dauer" ] || dauer=$gesamt
    cmp -s "$arbeit/neu.bin" "$ziel/gross.bin" || { echo "FEHLER: ungestörter Lauf $fall" >&2; exit 1; }
    printf '%s: ungestörter Lauf %.2f s, neue Datei an ihrem Platz nach %.2f s\n' "$fall" "$gesamt" "$dauer"
    alt=0 neu=0 uebrig=0 quelleDa=0 getroffen=0
    for ((k = 1; k <= kills; k++)); do
        read -r quelle ziel < <(vorbereiten "$fall")
        moment=$(awk -v d="$dauer" -v r="$RANDOM" 'BEGIN { printf "%.3f", r / 32767 * d * 1.1 }')
        "$kopierer" "$fall" "$quelle" "$ziel" &
        pid=$!
        sleep "$moment"
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        vorher=$(find "$ziel" -name '.orbelane-*' | wc -l)
        [ "$vorher" -eq 0 ] || getroffen=$((getroffen + 1))
        parvane_starten
        rest=$(find "$ziel" "$(dirname "$quelle")" -name '.orbelane-*' | wc -l)
        if cmp -s "$arbeit/alt.bin" "$ziel/gross.bin"; then
            stand=alt
            alt=$((alt + 1))
        elif cmp -s "$arbeit/neu.bin" "$ziel/gross.bin"; then
            stand=neu
            neu=$((neu + 1))
        else
            stand=KAPUTT
            fehler=1
        fi
        q=-
        if [ "$fall" = verschieben ]; then
            if [ -e "$quelle" ]; then
                q=da
                quelleDa=$((quelleDa + 1))
                cmp -s "$arbeit/neu.bin" "$quelle" || { q=KAPUTT; fehler=1; }
            else
                q=fort
                [ "$stand" = neu ] || { q=VERLOREN; fehler=1; }
            fi
        fi
        [ "$rest" -eq 0 ] || { fehler=1; uebrig=$((uebrig + rest)); }
        printf '%s %2d: Kill nach %s s, Zwischendateien vorher %d, nachher %d, Ziel %s, Quelle %s\n' \
            "$fall" "$k" "$moment" "$vorher" "$rest" "$stand" "$q"
    done
    printf '%s: %d Kills, %d davon mit Zwischendatei, Ziel alt %d, neu %d, übrige Zwischendateien %d' \
        "$fall" "$kills" "$getroffen" "$alt" "$neu" "$uebrig"
    [ "$fall" = verschieben ] && printf ', Quelle noch da %d' "$quelleDa"
    printf '\n'
done
exit $fehler
