#!/usr/bin/env bash
# Two copies of the program computing into one folder at once: every line of feb.txt is
# whole (a term text and CR LF), the lines are two runs' terms in order, each copy's in
# turn, and the counts add up: a copy logged its whole count, or its run ended with the box
# "I/O error 32." when the other copy held the file.
# shellcheck source=tests/windows/outside/DriveProgram.sh
. "$(dirname "$0")/DriveProgram.sh"

# Long enough that the runs overlap though their clicks come one after the other; its
# terms are all different, so that each line tells its place in a run.
count=20000

start_program "$work"
first=$program_pid
first_window=$(main_window "$first")
start_program "$work"
second=$program_pid
second_window=$(main_window "$second")
# Side by side, made narrower so that neither covers the other when a click raises it;
# the controls keep their places in the left 379 pixels.
placed() { # WINDOW LEFT TOP
    [ "$(client_origin "$1")" = "$2 $3" ] &&
        xwininfo -id "$1" | grep -q 'Width: 600$'
}
for copy in "$first_window 20" "$second_window 660"; do
    read -r window left <<<"$copy"
    xdotool windowsize "$window" 600 450 windowmove "$window" "$left" 150
    wait_until 10 "window $window did not move to $left,150 at 600 pixels wide" \
        placed "$window" "$left" 150
done

enter_count "$first_window" "$count"
enter_count "$second_window" "$count"
read -r first_x first_y < <(control_centre "$first_window" BitBtn1)
read -r second_x second_y < <(control_centre "$second_window" BitBtn1)
xdotool mousemove "$first_x" "$first_y" click 1 mousemove "$second_x" "$second_y" click 1
wait_idle "$first_window"
wait_idle "$second_window"

declare -A place
k=0
while IFS= read -r line; do
    place[${line%$'\r'}]=$((++k))
done < <(term_lines "$count")

# Each line goes to a run whose next term it is; as both runs make the same terms, which
# of two equal runs takes it does not matter.
log=$work/feb.txt
[ "$(tail -c 2 "$log" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "feb.txt ends in a broken line"
done_a=0 done_b=0 number=0 interleaved=false
while IFS= read -r line; do
    number=$((number + 1))
    [[ $line == *$'\r' ]] || fail "line $number does not end in CR LF: $(printf '%q' "$line")"
    text=${line%$'\r'}
    [[ $text =~ ^[0-9]+$ ]] || fail "line $number is no term text: $(printf '%q' "$line")"
    term=${place[$text]:-0}
    if [ "$term" -eq $((done_a + 1)) ]; then
        done_a=$term
    elif [ "$term" -eq $((done_b + 1)) ]; then
        done_b=$term
        [ "$done_a" -eq "$count" ] || interleaved=true
    else
        fail "line $number ($text) is neither run's next term (they had $done_a and $done_b)"
    fi
done <"$log"

whole=0
for done in "$done_a" "$done_b"; do
    [ "$done" -lt "$count" ] || whole=$((whole + 1))
done
# A run that logged less than its count ended with a box.
boxes=()
find_boxes() {
    boxes=()
    local window
    for copy in "$first:$first_window" "$second:$second_window"; do
        if window=$(find_box "${copy%:*}" "${copy#*:}"); then
            boxes+=("$copy")
        fi
    done
    [ "${#boxes[@]}" -ge $((2 - whole)) ]
}
wait_until 20 "a run logged less than $count terms, yet no box came" find_boxes
[ "${#boxes[@]}" -eq $((2 - whole)) ] ||
    fail "${#boxes[@]} boxes, though $whole of the runs logged all $count terms"
for copy in "${boxes[@]}"; do
    expect_box "${copy%:*}" "${copy#*:}" fibonacci "I/O error 32."
done
[ "$interleaved" = true ] || [ "${#boxes[@]}" -gt 0 ] ||
    fail "the two runs did not overlap (the lines of one followed all those of the other)"
echo "feb.txt: $number whole lines, $done_a + $done_b terms of the two runs;" \
    "interleaved: $interleaved; ended with I/O error 32: ${#boxes[@]}"
