#!/usr/bin/env bash
# Draws docs/window.png (the window after a run of 12) and docs/error-box.png (the box for
# an empty count field) from the real widgets, on a private X server with a window manager
# so that the title bars show.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib/private-display.sh
source scripts/lib/private-display.sh
scripts/setup.sh run
cmake --preset default >/dev/null
cmake --build --preset default --target fibonacci_screenshots
mkdir -p docs

private=$(mktemp -d)
private_display_server_pid=
private_display_wm_pid=
cleanup() {
    # shellcheck disable=SC2086 # the pids are numbers or nothing
    stop_processes $private_display_wm_pid $private_display_server_pid
    rm -rf "$private"
}
trap cleanup EXIT

private_display_start "$private"
private_display_window_manager "$private"
DISPLAY=$private_display QT_QPA_PLATFORM=xcb build/scripts/screenshots/as-program/fibonacci docs
