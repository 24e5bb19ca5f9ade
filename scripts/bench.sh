#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench/) and prints the performance table: each
# figure of the program against a baseline measured in the same run; the table replaces
# the last one in docs/performance.md. The benchmarks' own reports go to build-bench/logs/.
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
    measure_logged "$1" "$@"
}
# measure_logged LOG NAME ARGUMENTS...: as measure, with the report in build-bench/logs/LOG.log.
measure_logged() {
    local log=$1 name=$2
    shift 2
    if [ ! -x "$bin/$name" ]; then
        rows+=("$name"$'\t'"not built"$'\t-\t-\t-\t-')
        return
    fi
    echo "running $name ..." >&2
    local output
    if output=$("$bin/$name" "$@" 2>"$logs/$log.log"); then
        while IFS= read -r row; do rows+=("$row"); done <<<"$output"
    else
        rows+=("$name"$'\t'"failed, see build-bench/logs/$log.log"$'\t-\t-\t-\t-')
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

# The portable program's start against the packaged one's: the same program on the static Qt
# scripts/qt-for-linux.sh builds (once per machine), built as the rows above are. A static
# Qt carries the X platform alone: both start on a private X server.
repo=$(cd "$bin/../.." && pwd)
portable=$repo/build-bench-portable
if (cd "$repo" && scripts/setup.sh portable &&
    cmake -S . -B "$portable" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
        -DFIB_PORTABLE=ON && cmake --build "$portable" --target bench_startup_product) \
    >"$logs/portable-build.log" 2>&1; then
    # shellcheck source=scripts/lib/private-display.sh
    source "$repo/scripts/lib/private-display.sh"
    display_folder=$(mktemp -d)
    # The private server's cookie is for these starts alone.
    xauthority=${XAUTHORITY-}
    if private_display_start "$display_folder" >"$logs/portable-display.log" 2>&1; then
        DISPLAY=$private_display QT_QPA_PLATFORM=xcb measure_logged bench_startup_driver_portable \
            bench_startup_driver --portable "$portable/bench/bench_startup_product" "$bin/bench_startup_product"
        stop_processes "$private_display_server_pid"
    else
        rows+=("5p portable start"$'\t'"no display, see build-bench/logs/portable-display.log"$'\t-\t-\t-\t-')
    fi
    rm -rf "$display_folder"
    if [ -n "$xauthority" ]; then export XAUTHORITY=$xauthority; else unset XAUTHORITY; fi
else
    rows+=("5p portable start"$'\t'"not built, see build-bench/logs/portable-build.log"$'\t-\t-\t-\t-')
fi

# The Windows rows: the Windows program as the windows preset builds it (the build its zip
# and installer are made from), under Wine, in a prefix of the benchmarks' own. The log
# step runs without a display, its process and Wine's server on one core, where their
# exchange of requests takes as long each time; the starts run on a private display.
windows=$repo/build-windows
wine=$repo/cmake/wine.sh
measure_windows() { # NAME DIRECTORY COMMAND...: as measure, for a program run under Wine
    local name=$1 directory=$2 output
    shift 2
    echo "running $name under Wine ..." >&2
    if output=$(cd "$directory" && "$@" 2>"$logs/$name.log"); then
        while IFS= read -r row; do rows+=("$row"); done <<<"${output//$'\r'/}"
    else
        rows+=("$name"$'\t'"failed, see build-bench/logs/$name.log"$'\t-\t-\t-\t-')
    fi
}
if (cd "$repo" && scripts/setup.sh windows && scripts/build.sh windows) >"$logs/windows-build.log" 2>&1; then
    bin_windows=$windows/bench/windows
    export WINEPREFIX=$windows/wineprefix-bench
    mkdir -p "$windows/bench-log"
    measure_windows bench_log_step_win32 "$windows/bench-log" env DISPLAY= \
        taskset -c "$(($(nproc) - 1))" "$wine" "$bin_windows/bench_log_step_win32.exe"
    /usr/lib/wine/wineserver64 -w
    state=$windows/bench-display
    if "$repo/tests/windows/wine-display.sh" start "$state" "$WINEPREFIX" >"$logs/windows-display.log" 2>&1; then
        # shellcheck source=/dev/null
        . "$state/env"
        export DISPLAY
        windows_path() { "$wine" winepath -w "$1" | tr -d '\r'; }
        measure_windows bench_startup_driver_win32 "$windows" "$wine" "$bin_windows/bench_startup_driver_win32.exe" \
            "$(windows_path "$bin_windows/bench_startup_product.exe")" \
            "$(windows_path "$bin_windows/bench_startup_rewrite.exe")"
        "$repo/tests/windows/wine-display.sh" stop "$state"
    else
        rows+=("bench_startup_driver_win32"$'\t'"no display, see build-bench/logs/windows-display.log"$'\t-\t-\t-\t-')
    fi
else
    rows+=("Windows rows"$'\t'"not built, see build-bench/logs/windows-build.log"$'\t-\t-\t-\t-')
fi

measured="$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores"
table=$({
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
    }')
echo
echo "$measured"
echo "$table"
# The same table in docs/performance.md, between its marks: the document shows the last run.
doc=$repo/docs/performance.md
FIB_BENCH_TABLE="Last measured $measured"$'\n\n'"$table" awk '
    /^<!-- scripts\/bench.sh writes from here -->$/ { print; print ENVIRON["FIB_BENCH_TABLE"]; skip = 1; next }
    /^<!-- to here -->$/ { skip = 0 }
    !skip' "$doc" >"$doc.new"
mv "$doc.new" "$doc"
echo "written to docs/performance.md" >&2
