#!/usr/bin/env bash
# Draws docs/window.png (the window after a run of 12) and docs/error-box.png (the box for
# an empty count field) from the real widgets, on a private X server with a window manager
# so that the title bars show.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target fibonacci_screenshots
mkdir -p docs

private=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$private"
}
trap cleanup EXIT

export XAUTHORITY=$private/Xauthority
touch "$XAUTHORITY"
display=
for number in $(seq 90 199); do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] && continue
    xauth -q add ":$number" MIT-MAGIC-COOKIE-1 "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
    Xvfb ":$number" -auth "$XAUTHORITY" -nolisten tcp -screen 0 1280x800x24 >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do
        [ -e "/tmp/.X11-unix/X$number" ] && break
        sleep 0.1
    done
    if [ -e "/tmp/.X11-unix/X$number" ]; then
        display=:$number
        break
    fi
done
[ -n "$display" ] || { echo "screenshots: no X server could be started" >&2; exit 1; }
export DISPLAY=$display
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

QT_QPA_PLATFORM=xcb build/scripts/screenshots/as-program/fibonacci docs
