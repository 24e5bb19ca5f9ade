#!/usr/bin/env bash
# Counts typed into the real program's field and computed with "Вычислить" append their
# terms to feb.txt in its working directory, byte for byte: one term text and CR LF a term,
# every run from 3 on, a count of 0 creating no file, unsigned terms past 2^31 and wrapped
# ones past 2^32.
# shellcheck source=tests/windows/outside/DriveProgram.sh
. "$(dirname "$0")/DriveProgram.sh"

start_program "$work"
program=$program_pid
window=$(main_window "$program")
expected=$work/expected

enter_count "$window" 0
click_control "$window" BitBtn1
wait_idle "$window"
[ ! -e "$work/feb.txt" ] || fail "a count of 0 made feb.txt: $(shown_bytes "$work/feb.txt")"

# count typed, then what feb.txt holds after its run (the runs before it included)
: >"$expected"
for count in 3 3 1 45; do
    term_lines "$count" >>"$expected"
    enter_count "$window" "$count"
    click_control "$window" BitBtn1
    wait_log "$window" "$work" "$expected"
done
echo "feb.txt after counts 0, 3, 3, 1 and 45: $(wc -l <"$work/feb.txt") lines, as computed"
