#!/usr/bin/env bash
# Runs a Windows program under Wine on the private display of wine-display.sh and types the
# keys it asks for: each line "keys NAME..." on its standard output is typed with xdotool
# (xdotool key NAME...) as real X key events, into the window that has the keyboard focus.
# Other lines are passed on. Usage: type-keys.sh STATE PROGRAM [ARGUMENTS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
state=$1
# shellcheck source=SCRIPTDIR/../../support/RequireTool.sh
. "$here/../../support/RequireTool.sh"
require_tool xdotool xdotool
# shellcheck source=/dev/null
. "$state/env"
export DISPLAY

coproc program { "$here/../on-display.sh" "$@" </dev/null; }
# The program's pid and output, kept before bash forgets them when it ends.
# shellcheck disable=SC2154 # set by coproc
pid=$program_PID
exec {from_program}<&"${program[0]}"
trap 'kill -TERM "$pid" 2>/dev/null || true' TERM INT
while IFS= read -r line <&"$from_program"; do
    line=${line%$'\r'}
    case $line in
    "keys "*)
        read -ra names <<<"${line#keys }"
        xdotool key --delay 30 "${names[@]}"
        ;;
    *) printf '%s\n' "$line" ;;
    esac
done
status=0
wait "$pid" || status=$?
exit "$status"
