#!/usr/bin/env bash
# scripts/run.sh with a program already built, ended by HUP, INT or TERM while the program
# runs: the script ends with 128 + the signal's number and leaves no process and nothing in
# its temporary folder behind, anywhere on the machine (a session bus daemonizes itself out
# of the script's session), and no session bus was launched for the program. The program
# ran in the caller's working directory with a private runtime directory (mode 0700) and a
# session bus of the script's own, Qt did not warn about a missing runtime directory, and
# without a display the script's VNC server listened on 127.0.0.1 alone.
# Meant to pass whether or not dbus-x11 (which launches a session bus for a program that
# has none) is installed.
# Arguments: the run script, the program.
set -euo pipefail
# shellcheck source=../support/RequireTool.sh
source "$(dirname "$0")/../support/RequireTool.sh"
# shellcheck source=RunScriptCase.sh
source "$(dirname "$0")/RunScriptCase.sh"
require_tool Xvfb xvfb
require_tool xauth xauth
require_tool x11vnc x11vnc
require_tool openbox openbox
require_tool xprop x11-utils
require_tool dbus-daemon dbus-daemon
require_tool pgrep procps
require_tool ss iproute2

begin_run_script_cases "$1" "$2"
failures=0
fail() {
    echo "FAIL ($case_name): $*" >&2
    failures=$((failures + 1))
}

# Ends the script with the signal and checks what it leaves. $1: the signal, $2: the
# processes the script started besides the program.
signal_and_check() {
    local signal=$1 started=$2 work=$3
    if ! await_program "$work"; then
        fail "$start_failure"
        return
    fi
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
    # The script starts the program once all else is up.
    for process in $started; do
        running_in "$script_pid" "$process" || fail "$process is not running"
    done
    if [[ " $started " == *" x11vnc "* ]]; then
        local served
        served=$(ss -Hltnp | grep "pid=$(pgrep -s "$script_pid" -x x11vnc)," | awk '{ print $4 }' || true)
        [ -n "$served" ] || fail "x11vnc listens nowhere"
        ! grep -qv '^127\.0\.0\.1:' <<<"$served" || fail "x11vnc listens beyond 127.0.0.1: $served"
    fi

    kill -s "$signal" "$script_pid"
    if ! wait_until "$run_script_end_seconds" ended "$script_pid"; then
        fail "the script still runs $run_script_end_seconds s after $signal"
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
    start_run_script "$work" -u DISPLAY
    signal_and_check "$signal" "Xvfb x11vnc openbox dbus-daemon" "$work"
done

# On a display that is there already, the script starts the program alone.
case_name="display, TERM"
work=$scratch/display
if private_display_start "$scratch"; then
    start_run_script "$work" DISPLAY="$private_display"
    signal_and_check TERM "dbus-daemon" "$work"
else
    fail "the test's own Xvfb did not start"
fi

[ "$failures" -eq 0 ] && echo "run.sh ended by HUP, INT and TERM left nothing behind"
exit "$((failures > 0))"
