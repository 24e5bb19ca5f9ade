#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench/) and prints the performance table: each
# figure of the program against a baseline measured in the same run. The benchmarks'
# own reports go to build-bench/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run test
cmake -S . -B build-bench -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench --target benchmarks >/dev/null

export QT_QPA_PLATFORM=offscreen
bin=$PWD/build-bench/bench
logs=$PWD/build-bench/logs
mkdir -p "$logs"
# The log benchmark writes "feb.txt" under its working directory: build-bench/ is on disk.
cd build-bench

rows=()
measure() {
    local name=$1
    shift
    if [ ! -x "$bin/$name" ]; then
        rows+=("$name"$'\t'"not built"$'\t-\t-\t-\t-')
        return
    fi
    echo "running $name ..." >&2
    local output
    if output=$("$bin/$name" "$@" 2>"$logs/$name.log"); then
        while IFS= read -r row; do rows+=("$row"); done <<<"$output"
    else
        rows+=("$name"$'\t'"failed, see build-bench/logs/$name.log"$'\t-\t-\t-\t-')
    fi
}

measure bench_log_step
measure bench_list_memory
measure bench_list_append
measure bench_list_scroll
measure bench_list_rss
if [ -x "$bin/bench_startup_product" ]; then
    measure bench_startup_driver "$bin/bench_startup_product" "$bin/bench_startup_rewrite" \
        "$bin/bench_startup_bare" "$bin/bench_startup_steps"
else
    rows+=("bench_startup_product"$'\t'"not built"$'\t-\t-\t-\t-')
fi

echo
echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores"
{
    printf 'figure\tproduct\tbaseline\tratio\tgoal\tmet\n'
    printf -- '-\t-\t-\t-\t-\t-\n'
    printf '%s\n' "${rows[@]}"
} | awk -F '\t' '
    { for (i = 1; i <= NF; i++) { cell[NR, i] = $i; if (length($i) > width[i]) width[i] = length($i) } }
    END {
        for (r = 1; r <= NR; r++) {
            line = "|"
            for (i = 1; i <= 6; i++) {
                if (r == 2) { rule = ""; for (k = 0; k < width[i] + 2; k++) rule = rule "-"; line = line rule "|" }
                else line = line sprintf(" %-*s |", width[i], cell[r, i])
            }
            print line
        }
    }'
