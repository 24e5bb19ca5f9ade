#!/usr/bin/env bash
# Closing the window after a run ends the process with exit code 0 and leaves feb.txt as
# the run left it. HOW: alt-f4 (the window manager's key) or close-button (the title bar's).
# shellcheck source=tests/windows/outside/DriveProgram.sh
. "$(dirname "$0")/DriveProgram.sh"
how=$1

# The rightmost button of the title bar that openbox draws over the window (the close
# button of its usual button layout): the frame's small square windows above the client.
close_button_centre() { # WINDOW
    local frame top button best='' best_x=-1
    frame=$(xwininfo -id "$1" -children | awk '/Parent window id/ { print $4 }')
    read -r _ top < <(client_origin "$1")
    while read -r button x y size; do
        viewable "$button" || continue
        [ "$x" -gt "$best_x" ] || continue
        best_x=$x
        best="$((x + size / 2)) $((y + size / 2))"
    done < <(xwininfo -id "$frame" -tree | awk -v top="$top" '
        $1 ~ /^0x/ && split($(NF - 1), size, /[x+]/) == 4 && split($NF, at, "+") == 3 &&
            size[1] == size[2] && size[1] >= 8 && size[1] <= 40 && at[3] + size[2] <= top {
            print $1, at[2], at[3], size[1]
        }')
    [ -n "$best" ] || fail "no button in the title bar of window $1"
    echo "$best"
}

start_program "$work"
program=$program_pid
window=$(main_window "$program")
enter_count "$window" 2
click_control "$window" BitBtn1
term_lines 2 >"$work/expected"
wait_log "$window" "$work" "$work/expected"

case $how in
alt-f4)
    activate "$window"
    xdotool key alt+F4
    ;;
close-button)
    read -r x y < <(close_button_centre "$window")
    xdotool mousemove "$x" "$y" click 1
    ;;
*)
    fail "usage: CloseTest.sh alt-f4|close-button"
    ;;
esac
code=$(exit_code "$program" 20)
[ "$code" -eq 0 ] || fail "the program ended with exit code $code"
expect_log "$work" "$work/expected"
