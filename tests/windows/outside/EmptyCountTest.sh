#!/usr/bin/env bash
# "Вычислить" with an empty count field: the box, captioned with the application title,
# reads "'' is not a valid integer value."; feb.txt is not made; after OK the window works
# on and computes.
# shellcheck source=tests/windows/outside/DriveProgram.sh
. "$(dirname "$0")/DriveProgram.sh"

# The title the program takes from its executable's name.
title=fibonacci

start_program "$work"
program=$program_pid
window=$(main_window "$program")

click_control "$window" BitBtn1
expect_box "$program" "$window" "$title" "'' is not a valid integer value."
[ ! -e "$work/feb.txt" ] || fail "the failed run made feb.txt: $(shown_bytes "$work/feb.txt")"
dismiss_box "$program" "$window"

enter_count "$window" 1
click_control "$window" BitBtn1
term_lines 1 >"$work/expected"
wait_log "$window" "$work" "$work/expected"
