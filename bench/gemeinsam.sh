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
