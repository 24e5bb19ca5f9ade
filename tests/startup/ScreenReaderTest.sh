#!/usr/bin/env bash
# The real program read from outside as a screen reader reads it: over AT-SPI, on a private
# X server and a private session bus, with Qt's accessibility on (ScreenReaderTree.py says
# what is checked). A missing tool skips the test (exit code 77) with the package that
# brings it; under CI=true it fails.
# Arguments: the program.
set -euo pipefail
program=$(realpath "$1")
checker=$(dirname "$(realpath "$0")")/ScreenReaderTree.py
# Debian's own Python, which the pyatspi package is for.
python=/usr/bin/python3

require() {
    local what=$1 package=$2
    shift 2
    "$@" >/dev/null 2>&1 && return 0
    if [ "${CI:-}" = true ]; then
        echo "FAIL: $what is missing (Debian package $package); in CI every check runs" >&2
        exit 1
    fi
    echo "skipped: $what is missing (Debian package $package; scripts/setup.sh installs it)"
    exit 77
}
require Xvfb xvfb command -v Xvfb
require dbus-run-session dbus-daemon command -v dbus-run-session
require at-spi-bus-launcher at-spi2-core test -x /usr/libexec/at-spi-bus-launcher
require "Python's pyatspi" python3-pyatspi "$python" -c 'import pyatspi'
require xdotool xdotool command -v xdotool

scratch=$(mktemp -d)
sessions=()
finish() {
    # Bash's notes on the jobs it sees killed are noise.
    exec 2>/dev/null
    # Whatever the test started lives in one of its sessions: the X server, and the buses
    # with the accessibility registry they start on demand. None may outlive the test.
    for session in "${sessions[@]}"; do
        pkill -KILL -s "$session" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap finish EXIT

# Xvfb picks a free display and writes its number once it takes clients.
setsid Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x800x24 \
    3>"$scratch/display" 2>/dev/null &
sessions+=("$!")
for _ in $(seq 150); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
display=:$(head -n 1 "$scratch/display")
[ "$display" != : ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }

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
