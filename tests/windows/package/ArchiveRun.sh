#!/usr/bin/env bash
# The program from the unpacked zip, started in its folder as Explorer starts it: it shows
# its window and ends with exit code 0 when the window is closed.
# ArchiveRun.sh <package directory> <wine-display.sh state>
set -euo pipefail
# shellcheck source=WinePackageTest.sh
source "$(dirname "$0")/WinePackageTest.sh"
zip=$(built_package "$1" '*-win64.zip')
use_wine_display "$2"

scratch=$(mktemp -d)
program_pid=
cleanup() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
(cd "$scratch" && cmake -E tar xf "$zip")
folder=$scratch/$(basename "$zip" .zip)

(cd "$folder" && exec "$wine" fibonacci.exe) </dev/null &
program_pid=$!
window=$(main_window_of "$program_pid") || fail "the unpacked program showed no window"
close_window "$window"
wait_until_ended "$program_pid" || fail "the unpacked program did not end when its window was closed"
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "the unpacked program ended with exit code $status"
echo "started from $folder, window $window shown, closed with exit code 0"
