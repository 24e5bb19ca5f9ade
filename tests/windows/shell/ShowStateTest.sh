#!/usr/bin/env bash
# The start-up show state a launcher passes (STARTUPINFO, STARTF_USESHOWWINDOW): 3 shows the
# form maximised; 7 shows only the taskbar entry, minimised, and the form, in its stored
# place, once the entry is restored; any other value, or none, the form as stored.
# Usage: ShowStateTest.sh PROGRAM
# shellcheck source=tests/windows/shell/shell-test.sh
. "$(dirname "$0")/shell-test.sh"
program=$1

# The stored place and size, as a start without a show state gives them.
start - "$program"
expect "plain start" form.visible=1 form.zoomed=0 form.iconic=0 entry.iconic=0
stored_place=$(seen form.place)
stored_size=$(seen form.size)
probe send "$PID" close-form
[ "$(exit_code)" = 0 ] || fail "plain start: exit code $(exit_code)"
as_stored=(form.visible=1 form.zoomed=0 form.iconic=0 "form.place=$stored_place"
    "form.size=$stored_size" entry.visible=1 entry.iconic=0)

# show state | what the start shows
while read -r show shown; do
    start "$show" "$program"
    case $shown in
    stored)
        expect "show state $show" "${as_stored[@]}"
        ;;
    maximised)
        expect "show state $show" form.visible=1 form.zoomed=1 form.iconic=0 entry.visible=1 \
            entry.iconic=0
        ;;
    minimised)
        expect "show state $show" entry.visible=1 entry.iconic=1 form.visible=0
        # The form stays away until the entry is restored, however long that takes.
        sleep 1
        expect "show state $show, a second later" entry.iconic=1 form.visible=0
        probe send "$PID" restore-entry
        expect "show state $show, restored" "${as_stored[@]}" form.active=1
        ;;
    esac
    probe send "$PID" close-form
    code=$(exit_code)
    [ "$code" = 0 ] || fail "show state $show: exit code $code"
    echo "show state $show: $shown"
done <<'TABLE'
0 stored
1 stored
2 stored
3 maximised
4 stored
6 stored
7 minimised
8 stored
10 stored
TABLE
