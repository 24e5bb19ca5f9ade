# shellcheck shell=bash
# Sourced by the shell's tests: the program started under Wine on the tests' private display,
# looked at and worked from both sides, Windows' (shell_probe.exe) and the X server's.
#   SHELL_TEST_STATE  the display's state folder (wine-display.sh), whose env names it
#   SHELL_TEST_PROBE  shell_probe.exe
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
on_display=$here/../on-display.sh
# shellcheck source=/dev/null
. "$SHELL_TEST_STATE/env"
export DISPLAY WINEPREFIX
# Wine turns Unix file names and arguments into Windows' by the locale's character set.
export LC_ALL=C.UTF-8

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# shellcheck source=SCRIPTDIR/../../support/RequireTool.sh
. "$here/../../support/RequireTool.sh"

scratch=$(mktemp -d)
launched=()
cleanup() {
    local job
    for job in "${launched[@]}"; do
        kill "$job" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

# The Windows name of a Unix path: Wine's drive Z: is the root.
windows_path() {
    local path
    path=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
    printf 'Z:%s' "${path//\//\\}"
}

probe() {
    "$on_display" "$SHELL_TEST_STATE" "$SHELL_TEST_PROBE" "$@"
}

# start SHOW PROGRAM [ARGUMENTS...]: starts PROGRAM (in the scratch folder) through the
# launcher with start-up show state SHOW ("-": none) and sets PID, its Windows process id.
start() {
    local show=$1 program=$2
    shift 2
    launch_out=$scratch/launch.$RANDOM
    # There before the launch writes to it, so that it can be read at once.
    : >"$launch_out"
    local windows_program
    windows_program=$(windows_path "$program")
    (
        set +e
        cd "$scratch" || exit
        probe launch "$show" "$windows_program" "$@" >"$launch_out" 2>&1
        echo "exit=$?" >>"$launch_out"
    ) &
    launched+=($!)
    for _ in $(seq 200); do
        PID=$(sed -n 's/^pid=//p' "$launch_out")
        [ -n "$PID" ] && return 0
        grep -q '^exit=' "$launch_out" && break
        sleep 0.1
    done
    cat "$launch_out" >&2
    fail "the program did not start"
}

# expect WHAT KEY=VALUE...: waits until the windows show every KEY=VALUE; fails naming WHAT.
expect() {
    local what=$1
    shift
    probe wait "$PID" "$@" >"$scratch/state" || {
        cat "$scratch/state" >&2
        fail "$what: expected $*"
    }
}

# The value of KEY in the state last waited for.
seen() {
    sed -n "s/^$1=//p" "$scratch/state"
}

# The exit code of the program started last, once it has ended (within 20 s).
exit_code() {
    for _ in $(seq 200); do
        if grep -q '^exit=' "$launch_out"; then
            sed -n 's/^exit=//p' "$launch_out"
            return 0
        fi
        sleep 0.1
    done
    fail "the program did not end"
}

# The screen place of an X window's top-left corner, "X Y" (xdotool's geometry counts the
# window manager's frame in).
client_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                             END { print x, y }'
}
