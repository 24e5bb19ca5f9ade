# shellcheck shell=bash
# Sourced by the checks of the Windows packages: a missing tool, the packages that
# BuildPackages.sh made, and Wine on the tests' private display (wine-display.sh's STATE)
# with the program's window as seen from outside.

# shellcheck source=SCRIPTDIR/../../support/RequireTool.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../support/RequireTool.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The one file matching PATTERN in the packages' directory $1. The installer's build needs
# makensis, so that a build skipped for want of it skips this check too.
built_package() {
    require_tool makensis nsis
    local found=("$1"/$2)
    [ ${#found[@]} -eq 1 ] && [ -f "${found[0]}" ] || fail "expected one $2 in $1, found: ${found[*]}"
    printf '%s\n' "${found[0]}"
}

# Wine on the private display, its menu builder off (cmake/wine.sh): the cycle checks that
# no Start-menu shortcut became a desktop entry or icons under the Linux user's home.
use_wine_display() {
    require_tool xdotool xdotool
    # shellcheck source=/dev/null
    . "$1/env"
    export DISPLAY WINEPREFIX
    wine=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../cmake" && pwd)/wine.sh
}

# Whether process $1 has ended (a child of ours that has is a zombie until waited for).
ended() {
    local state
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1) || true
    [ -z "$state" ] || [ "$state" = Z ]
}

# Waits up to 30 s for process $1 to end.
wait_until_ended() {
    for _ in $(seq 150); do
        ended "$1" && return 0
        sleep 0.2
    done
    return 1
}

# The shown main window of process $1, once it is up (30 s at most).
main_window_of() {
    local window
    for _ in $(seq 150); do
        window=$(xdotool search --onlyvisible --pid "$1" --name '^Form1$' 2>/dev/null | head -1) || true
        [ -n "$window" ] && { echo "$window"; return 0; }
        ended "$1" && return 1
        sleep 0.2
    done
    return 1
}

# Closes window $1 as a user does, through the window manager (Alt+F4).
close_window() {
    xdotool windowactivate --sync "$1" key --clearmodifiers alt+F4
}
