#!/usr/bin/env bash
# "Очистить" after a run empties the count field, which a compute run then finds empty
# (the box); the list and feb.txt keep the run's lines.
# shellcheck source=tests/windows/outside/DriveProgram.sh
. "$(dirname "$0")/DriveProgram.sh"

start_program "$work"
program=$program_pid
window=$(main_window "$program")
empty_list=$(control_pixels "$window" ListBox1)

enter_count "$window" 3
click_control "$window" BitBtn1
term_lines 3 >"$work/expected"
wait_log "$window" "$work" "$work/expected"
list=$(control_pixels "$window" ListBox1)
[ "$list" != "$empty_list" ] || fail "the list looks empty after a run of 3"

click_control "$window" BitBtn2
wait_idle "$window"
expect_log "$work" "$work/expected"
[ "$(control_pixels "$window" ListBox1)" = "$list" ] || fail "the list changed when cleared"

click_control "$window" BitBtn1
expect_box "$program" "$window" fibonacci "'' is not a valid integer value."
dismiss_box "$program" "$window"
expect_log "$work" "$work/expected"
[ "$(control_pixels "$window" ListBox1)" = "$list" ] ||
    fail "the list changed after the run of the cleared field"
