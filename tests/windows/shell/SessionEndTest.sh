#!/usr/bin/env bash
# Log off and shut down: asked whether the session may end (WM_QUERYENDSESSION), the
# program agrees, and told that it ends (WM_ENDSESSION) it ends by itself with exit code 0,
# idle or with the error box up. wineboot --end-session sends those messages to every
# program of the prefix; it kills what is still running afterwards (with exit code 0 too),
# which its trace says.
# Usage: SessionEndTest.sh PROGRAM
# shellcheck source=tests/windows/shell/shell-test.sh
. "$(dirname "$0")/shell-test.sh"
require_tool xdotool xdotool
program=$1

end_session() {
    WINEDEBUG=trace+wineboot "$here/../../../cmake/wine.sh" wineboot --end-session \
        </dev/null >"$scratch/wineboot.log" 2>&1 || {
        cat "$scratch/wineboot.log" >&2
        fail "$1: wineboot --end-session failed: a program refused"
    }
    local code
    code=$(exit_code)
    [ "$code" = 0 ] || fail "$1: exit code $code"
    if grep -i "terminating process" "$scratch/wineboot.log" >&2; then
        fail "$1: the program did not end by itself; wineboot killed it"
    fi
    echo "$1: agreed and ended"
}

start - "$program"
expect "start" form.visible=1 form.active=1
end_session "idle"

start - "$program"
expect "start" form.visible=1 form.active=1
form=$(seen form.x11)
read -r x y < <(client_origin "$form")
xdotool mousemove $((x + 237)) $((y + 68)) click 1
expect "compute with an empty field" box=1
end_session "with the error box up"
