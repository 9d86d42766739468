# Shared by the bench scripts (sourced): the release build and the timing of outside tools.
# Needs $top (the source folder) and sets $build.
build="$top/build/rel"

# Configures build/rel when missing and builds the given targets.
bench_bauen() {
    if [ ! -f "$build/build.ninja" ]; then
        cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORB_TESTS=ON >/dev/null
    fi
    cmake --build "$build" --target "$@" -j2 >/dev/null
}

# The best wall time in seconds of three runs of the command.
best() {
    local b=1e9
    for _ in 1 2 3; do
        local s e
        s=$(date +%s.%N); "$@" >/dev/null; e=$(date +%s.%N)
        b=$(awk -v s="$s" -v e="$e" -v b="$b" 'BEGIN { d = e - s; print (d < b) ? d : b }')
    done
    echo "$b"
}

# The median and the smallest of the numbers given as arguments.
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
kleinste() { printf '%s\n' "$@" | sort -g | head -1; }

# dauer <command...>: the wall time of one run in seconds (a "prep" function, when set, runs
# untimed before it).
dauer() {
    if declare -F prep >/dev/null; then prep; fi
    local s e
    s=$(date +%s.%N)
    "$@" >/dev/null
    e=$(date +%s.%N)
    awk -v s="$s" -v e="$e" 'BEGIN { print e - s }'
}

# vergleich <name> <ours command> <tool command>: the commands are strings run by bash -c; they
# take turns $runs times (ORB_BENCH_RUNS or the caller's $runs).
vergleich() {
    local name=$1 ours=$2 tool=$3 o=() t=()
    for _ in $(seq "$runs"); do
        o+=("$(dauer bash -c "$ours")")
        t+=("$(dauer bash -c "$tool")")
    done
    local om tm
    om=$(median "${o[@]}")
    tm=$(median "${t[@]}")
    awk -v n="$name" -v o="$om" -v ok="$(kleinste "${o[@]}")" -v t="$tm" \
        -v tk="$(kleinste "${t[@]}")" 'BEGIN {
            printf "%-20s ours %6.3f (%6.3f) s  tool %6.3f (%6.3f) s  ratio %.2f\n",
                n, o, ok, t, tk, o / t }'
}
