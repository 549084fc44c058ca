#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each one.
#   tools/fuzz.sh [SECONDS] [JOBS] [TARGET...]
#       each target (default: all) SECONDS long (default 20), JOBS at a time (default 1)
# A target's corpus grows in build-fuzz/corpus/<target>, starting from the
# seeds in tests/fuzz/seeds/<target> where there are any; a finding is written
# to build-fuzz/findings/ and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
jobs=${2:-1}
shift $(($# < 2 ? $# : 2))
# Absolute: a target may work in a folder of its own.
dir=$PWD/build-fuzz
# Longer than any frame, file or field the program reads (a HART frame is at
# most about 270 bytes).
max_len=1024
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in tests/fuzz/fuzz_*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi

CC=clang CXX=clang++ cmake -S . -B "$dir" -DRADAR_FUZZ=ON -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$dir" -j"$(nproc)" --target "${targets[@]}"

mkdir -p "$dir/findings" "$dir/logs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run() {
    local name=$1
    local corpus="$dir/corpus/$name"
    local seeds=()
    mkdir -p "$corpus"
    [ -d "tests/fuzz/seeds/$name" ] && seeds=("$PWD/tests/fuzz/seeds/$name")
    if "$dir/tests/fuzz/$name" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=4096 -max_len="$max_len" \
        -artifact_prefix="$dir/findings/$name-" "$corpus" "${seeds[@]}" >"$dir/logs/$name.log" 2>&1; then
        echo "$name: $(grep -E '^stat::number_of_executed_units' "$dir/logs/$name.log" | awk '{print $2}') runs," \
            "$(grep -oE 'cov: [0-9]+' "$dir/logs/$name.log" | tail -1)"
    else
        echo "$name: FINDING, see $dir/logs/$name.log"
        tail -40 "$dir/logs/$name.log"
        return 1
    fi
}

status=0
pids=()
for name in "${targets[@]}"; do
    run "$name" &
    pids+=($!)
    if [ ${#pids[@]} -ge "$jobs" ]; then
        wait "${pids[0]}" || status=1
        pids=("${pids[@]:1}")
    fi
done
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
exit $status
