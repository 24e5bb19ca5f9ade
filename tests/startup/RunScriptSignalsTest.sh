#!/usr/bin/env bash
# scripts/run.sh with a program already built, ended by HUP, INT or TERM while the program
# runs: the script ends with 128 + the signal's number and leaves no process and nothing in
# its temporary folder behind, anywhere on the machine (a session bus daemonizes itself out
# of the script's session), and no session bus was launched for the program. The program
# ran in the caller's working directory with a private runtime directory (mode 0700) and a
# session bus of the script's own, and Qt did not warn about a missing runtime directory.
# Meant to pass whether or not dbus-x11 (which launches a session bus for a program that
# has none) is installed.
# Arguments: the run script, the program.
set -euo pipefail
run_script=$(realpath "$1")
program=$(realpath "$2")
# shellcheck source=../support/RequireTool.sh
source "$(dirname "$0")/../support/RequireTool.sh"
# shellcheck source=../../scripts/lib/private-display.sh
source "$(dirname "$0")/../../scripts/lib/private-display.sh"
require_tool Xvfb xvfb
require_tool xauth xauth
require_tool x11vnc x11vnc
require_tool openbox openbox
require_tool xprop x11-utils
require_tool dbus-daemon dbus-daemon
require_tool pgrep procps

scratch=$(mktemp -d)
sessions=()
private_display_server_pid=
finish() {
    # Whatever a failed check left running goes here; a passed check left nothing but the
    # test's own X server. Bash's notes on the killed jobs are noise.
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
trap finish EXIT
failures=0
fail() {
    echo "FAIL ($case_name): $*" >&2
    failures=$((failures + 1))
}

# Waits up to 30 s for a command to succeed.
await() {
    for _ in $(seq 300); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
running_in() { pgrep -s "$1" -x "$2" >/dev/null; }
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
ended() { ! kill -0 "$1" 2>/dev/null; }

# Starts the run script in a session of its own, so that all it starts can be found again,
# with the signal dispositions a terminal would give it (a background job of a script
# ignores INT), no session bus and a home of the case's own. Everything it starts inherits
# the case's mark. Sets script_pid.
start_run_script() {
    local work=$1
    shift
    mkdir -p "$work/home"
    (cd "$work" && exec setsid env --default-signal=INT,QUIT -u WAYLAND_DISPLAY \
        -u XDG_RUNTIME_DIR -u DBUS_SESSION_BUS_ADDRESS "$@" TMPDIR="$work/tmp" HOME="$work/home" \
        RUN_SCRIPT_TEST_CASE="$work" FIBONACCI_PROGRAM="$program" \
        bash "$run_script" >"$work/stdout" 2>"$work/stderr") &
    script_pid=$!
    sessions+=("$script_pid")
}

# Ends the script with the signal and checks what it leaves. $1: the signal, $2: the
# processes the script started besides the program.
signal_and_check() {
    local signal=$1 started=$2 work=$3
    local program_pid
    if ! await running_in "$script_pid" fibonacci; then
        fail "the program did not start; stderr: $(cat "$work/stderr")"
        return
    fi
    program_pid=$(pgrep -s "$script_pid" -x fibonacci)
    [ "$(ps -o sid= -p "$script_pid" | tr -d ' ')" = "$script_pid" ] ||
        fail "the script is not in a session of its own: nothing could be checked"
    [ "$(readlink "/proc/$program_pid/cwd")" = "$work" ] ||
        fail "the program runs in $(readlink "/proc/$program_pid/cwd"), not in $work"
    local runtime
    runtime=$(tr '\0' '\n' <"/proc/$program_pid/environ" | sed -n 's/^XDG_RUNTIME_DIR=//p')
    case $runtime in
    "$work/tmp/"*) ;;
    *) fail "the program's runtime directory is '$runtime', not a private one" ;;
    esac
    if [ ! -d "$runtime" ] || [ "$(stat -c %a "$runtime")" != 700 ]; then
        fail "the runtime directory '$runtime' is missing or not mode 0700"
    fi
    local bus
    bus=$(tr '\0' '\n' <"/proc/$program_pid/environ" | sed -n 's/^DBUS_SESSION_BUS_ADDRESS=//p')
    case $bus in
    "unix:path=$work/tmp/"*) ;;
    *) fail "the program's session bus is '$bus', not one of the script's own" ;;
    esac
    for process in $started; do
        await running_in "$script_pid" "$process" || fail "$process is not running"
    done

    kill -s "$signal" "$script_pid"
    if ! await ended "$script_pid"; then
        fail "the script still runs 30 s after $signal"
        return
    fi
    local status=0
    wait "$script_pid" || status=$?
    local expected=$((128 + $(kill -l "$signal")))
    [ "$status" = "$expected" ] || fail "the script ended with $status, not $expected"
    local left
    left=$(pgrep -s "$script_pid" -a || true)
    [ -z "$left" ] || fail "left running: $left"
    left=$(marked_processes "$work")
    [ -z "$left" ] || fail "left running outside the script's session: $left"
    [ ! -e "$work/home/.dbus" ] || fail "a session bus was launched: $(find "$work/home/.dbus")"
    [ -z "$(ls -A "$work/tmp")" ] || fail "left in the temporary folder: $(ls -A "$work/tmp")"
    ! grep -q XDG_RUNTIME_DIR "$work/stderr" || fail "Qt warned: $(cat "$work/stderr")"
}

# Without a display: the script's own X server, VNC server and window manager.
for signal in HUP INT TERM; do
    case_name="no display, $signal"
    work=$scratch/$signal
    mkdir -p "$work/tmp"
    start_run_script "$work" -u DISPLAY
    signal_and_check "$signal" "Xvfb x11vnc openbox dbus-daemon" "$work"
done

# On a display that is there already, the script starts the program alone.
case_name="display, TERM"
work=$scratch/display
mkdir -p "$work/tmp"
if private_display_start "$scratch"; then
    start_run_script "$work" DISPLAY="$private_display"
    signal_and_check TERM "dbus-daemon" "$work"
else
    fail "the test's own Xvfb did not start"
fi

[ "$failures" -eq 0 ] && echo "run.sh ended by HUP, INT and TERM left nothing behind"
exit "$((failures > 0))"
