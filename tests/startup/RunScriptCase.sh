# shellcheck shell=bash
# Sourced by the tests that drive scripts/run.sh with a program already built: each case
# starts the script in a session of its own and a folder of its own, in which it may be
# found again and cleaned up after. A test calls begin_run_script_cases first.

# shellcheck source=../../scripts/lib/private-display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/private-display.sh"

# The script gives up by itself once a helper it starts is not ready in its time (Xvfb,
# x11vnc, openbox and its session bus: 75 s in all), and ends in 25 s at most (5 s for each
# process it started). The test's waits are longer, so that a slow start fails with the
# script's own message; they bound a script that hangs.
run_script_start_seconds=90
# shellcheck disable=SC2034 # the tests wait so long for the script to end
run_script_end_seconds=40

# Sets the run script and the program of the cases ($1, $2), makes the folder the cases
# go in (scratch) and cleans up after them at the test's exit.
begin_run_script_cases() {
    run_script=$(realpath "$1")
    program=$(realpath "$2")
    scratch=$(mktemp -d)
    sessions=()
    private_display_server_pid=
    trap finish_run_script_cases EXIT
}

running_in() { pgrep -s "$1" -x "$2" >/dev/null; }
ended() { ! kill -0 "$1" 2>/dev/null; }

# Every process whose environment carries the case's mark, wherever it runs: "PID command".
marked_processes() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        if tr '\0' '\n' 2>/dev/null <"$environ" | grep -qxF "RUN_SCRIPT_TEST_CASE=$1"; then
            echo "$pid $(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline")"
        fi
    done
}

# Starts the run script in a session of its own, so that all it starts can be found again,
# with the signal dispositions a terminal would give it (a background job of a script
# ignores INT), no session bus and a home of the case's own, in the case's folder $1.
# Everything it starts inherits the case's mark. The arguments after $1 are env's settings
# for it (-u NAME, NAME=VALUE), then, after "--", a command the script runs under (a
# tracer). Sets script_pid, the session's first process.
start_run_script() {
    local work=$1 settings=()
    shift
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        settings+=("$1")
        shift
    done
    [ $# -eq 0 ] || shift
    mkdir -p "$work/home" "$work/tmp"
    (cd "$work" && exec setsid env --default-signal=INT,QUIT -u WAYLAND_DISPLAY \
        -u XDG_RUNTIME_DIR -u DBUS_SESSION_BUS_ADDRESS "${settings[@]}" TMPDIR="$work/tmp" \
        HOME="$work/home" RUN_SCRIPT_TEST_CASE="$work" FIBONACCI_PROGRAM="$program" \
        "$@" bash "$run_script" >"$work/stdout" 2>"$work/stderr") &
    script_pid=$!
    sessions+=("$script_pid")
}

# Waits until the program runs in the session of the case started last, or the script has
# ended without it. Sets program_pid, or fails and sets start_failure to what went wrong
# and what the script said.
await_program() {
    local work=$1
    wait_until "$run_script_start_seconds" program_or_end || true
    # shellcheck disable=SC2034 # for the test
    program_pid=$(pgrep -s "$script_pid" -x fibonacci) && return 0
    # shellcheck disable=SC2034 # for the test
    if ended "$script_pid"; then
        start_failure="the script ended before the program started; stderr: $(cat "$work/stderr")"
    else
        start_failure="the program did not start in $run_script_start_seconds s; stderr: $(cat "$work/stderr")"
    fi
    return 1
}
program_or_end() { running_in "$script_pid" fibonacci || ended "$script_pid"; }

# Whatever a failed check left running goes here; a passed check left nothing but the
# test's own X server. Bash's notes on the killed jobs are noise.
finish_run_script_cases() {
    exec 2>/dev/null
    for session in "${sessions[@]}"; do
        pkill -KILL -s "$session" 2>/dev/null || true
    done
    for work in "$scratch"/*/; do
        for pid in $(marked_processes "${work%/}" | cut -d' ' -f1); do
            kill -KILL "$pid" 2>/dev/null || true
        done
    done
    # shellcheck disable=SC2086 # none or one
    stop_processes $private_display_server_pid || true
    wait || true
    rm -rf "$scratch"
}
