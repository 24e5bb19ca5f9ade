#!/usr/bin/env bash
# The real program read from outside as a screen reader reads it: over AT-SPI, on a private
# X server and a private session bus, with Qt's accessibility on (ScreenReaderTree.py says
# what is checked). A missing tool skips the test (exit code 77) with the package that
# brings it; under CI=true it fails.
# Arguments: the program; the checker, ScreenReaderTree.py unless another is named (it
# takes the program as its argument).
set -euo pipefail
program=$(realpath "$1")
checker=$(realpath "${2:-$(dirname "$(realpath "$0")")/ScreenReaderTree.py}")
# Debian's own Python, which the pyatspi package is for.
python=/usr/bin/python3

# shellcheck source=../support/RequireTool.sh
source "$(dirname "$0")/../support/RequireTool.sh"
# shellcheck source=../../scripts/lib/private-display.sh
source "$(dirname "$0")/../../scripts/lib/private-display.sh"
require_tool Xvfb xvfb
require_tool xauth xauth
require_tool dbus-run-session dbus-daemon
require_that at-spi-bus-launcher at-spi2-core test -x /usr/libexec/at-spi-bus-launcher
require_that "Python's pyatspi" python3-pyatspi "$python" -c 'import pyatspi'
require_tool xdotool xdotool

scratch=$(mktemp -d)
sessions=()
private_display_server_pid=
finish() {
    # Bash's notes on the jobs it sees killed are noise.
    exec 2>/dev/null
    # The buses, with the accessibility registry they start on demand, live in a session of
    # their own; they and the X server may not outlive the test.
    for session in "${sessions[@]}"; do
        pkill -KILL -s "$session" 2>/dev/null || true
    done
    # shellcheck disable=SC2086 # none or one
    stop_processes $private_display_server_pid || true
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap finish EXIT

private_display_start "$scratch" || { echo "FAIL: no X server for the test" >&2; exit 1; }
display=$private_display

mkdir "$scratch/work"
cd "$scratch/work"
# The buses' own messages go to a file, shown with the program's when the check fails.
setsid env -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS DISPLAY="$display" \
    dbus-run-session -- "$python" "$checker" "$program" 2>"$scratch/buses.txt" &
sessions+=("$!")
status=0
wait "$!" || status=$?
if [ "$status" -ne 0 ]; then
    echo "the buses' messages:" >&2
    cat "$scratch/buses.txt" >&2
    echo "the program's standard error:" >&2
    cat stderr.txt >&2 || true
fi
exit "$status"
