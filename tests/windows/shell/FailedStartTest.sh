#!/usr/bin/env bash
# An error before the message loop runs is reported in the last-resort box: caption
# "Application Error", the error's class and message, one OK button and the stop icon, and
# no owner, though the program's form is on screen and active; after OK the program ends
# with exit code 1.
# Usage: FailedStartTest.sh FAILING_START_PROGRAM
# shellcheck source=tests/windows/shell/shell-test.sh
. "$(dirname "$0")/shell-test.sh"

start - "$1"
expect "failed start" box=1 "box.title=Application Error" box.owner=none \
    "box.text=EConvertError: The stored layout is damaged." box.buttons=OK box.icon=stop \
    box.topmost=0 form.visible=1
probe send "$PID" ok-box
code=$(exit_code)
[ "$code" = 1 ] || fail "exit code $code after the failed start"
echo "failed start: as expected"
