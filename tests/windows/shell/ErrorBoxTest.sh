#!/usr/bin/env bash
# The error box of a failed compute run is Windows' own message box: owned by the taskbar
# entry (the window that stands for the application), the application title as caption, the
# message as its text, one OK button and the stop icon, not topmost; the form takes no input
# while it is up and is active again after OK. The program's file is named in Cyrillic, as
# the title the caption carries then is: a box of the A form would show question marks.
# Usage: ErrorBoxTest.sh PROGRAM
# shellcheck source=tests/windows/shell/shell-test.sh
. "$(dirname "$0")/shell-test.sh"
require_tool xdotool xdotool
program=$scratch/ФИБ.EXE
cp "$1" "$program"

# Clicks the compute button ("Вычислить", Left 200, Top 56, 75 by 25 in the form's client
# area) where the X server shows it.
click_compute() {
    local x y
    read -r x y < <(client_origin "$form")
    x=$((x + 200 + 37))
    y=$((y + 56 + 12))
    xdotool mousemove "$x" "$y" click 1
}

start - "$program"
expect "start" entry.title=Фиб form.visible=1 form.active=1
form=$(seen form.x11)

click_compute
expect "compute with an empty field" box=1 box.title=Фиб box.owner=entry \
    "box.text='' is not a valid integer value." box.buttons=OK box.icon=stop box.topmost=0 \
    box.active=1 form.enabled=0
# A second click while the box is up reaches nothing: no second run, no second box.
click_compute
sleep 1
expect "a click on the form under the box" boxes=1 form.enabled=0

probe send "$PID" ok-box
expect "after OK" box=0 form.enabled=1 form.active=1 running=1
# The form works on: the next failed run shows the box again.
click_compute
expect "compute again" box=1 "box.text='' is not a valid integer value." boxes=1
probe send "$PID" ok-box
expect "after the second OK" box=0 form.active=1

probe send "$PID" close-form
code=$(exit_code)
[ "$code" = 0 ] || fail "exit code $code after closing"
echo "error box: as expected"
