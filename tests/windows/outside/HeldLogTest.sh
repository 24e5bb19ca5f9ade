#!/usr/bin/env bash
# While another program holds feb.txt open and lets nobody else write it, a run ends with
# the box "I/O error 32." and the file keeps every byte; once it lets go, a run logs again.
# shellcheck source=tests/windows/outside/DriveProgram.sh
. "$(dirname "$0")/DriveProgram.sh"

term_lines 2 >"$work/feb.txt"
cp "$work/feb.txt" "$work/expected"

launch "$work" "$work/held" "$FIB_HOLDER" feb.txt release
holder=$launched_pid
wait_until 20 "the holder did not open feb.txt (see $work/held)" grep -qx held "$work/held"

start_program "$work"
program=$program_pid
window=$(main_window "$program")
enter_count "$window" 5
click_control "$window" BitBtn1
expect_box "$program" "$window" fibonacci "I/O error 32."
expect_log "$work" "$work/expected"
dismiss_box "$program" "$window"

touch "$work/release"
code=$(exit_code "$holder" 10)
[ "$code" -eq 0 ] || fail "the holder ended with exit code $code: $(cat "$work/held")"

click_control "$window" BitBtn1
term_lines 5 >>"$work/expected"
wait_log "$window" "$work" "$work/expected"
