#!/usr/bin/env bash
# The program's COMCTL32 is Common Controls 6 from the side-by-side store, as its manifest
# asks (Windows' own message box then draws themed buttons), not the System32 one that a
# program without a manifest gets. Under Wine both files carry the same version resource,
# so the folder tells them apart: the assembly's, named with its version 6.
# Usage: CommonControlsTest.sh PROGRAM LOADED_MODULES
# shellcheck source=tests/windows/shell/shell-test.sh
. "$(dirname "$0")/shell-test.sh"
program=$1 loaded_modules=$2

start - "$program"
expect "the window" form=1 form.visible=1
"$on_display" "$SHELL_TEST_STATE" "$loaded_modules" "$PID" >"$scratch/modules" || fail "the loaded modules could not be listed"
probe send "$PID" close-form
[ "$(exit_code)" = 0 ] || fail "exit code $(exit_code)"
controls=$(awk -F '\t' '$1 == "comctl32.dll" { print $2 }' "$scratch/modules")
[ -n "$controls" ] || fail "comctl32.dll is not loaded"
[ "$(wc -l <<<"$controls")" = 1 ] || fail "more than one comctl32.dll: $controls"
shopt -s nocasematch
[[ $controls == *"\\winsxs\\"*microsoft.windows.common-controls_6595b64144ccf1df_6.*"\\comctl32.dll" ]] ||
    fail "comctl32.dll is not Common Controls 6 from the side-by-side store: $controls"
echo "comctl32.dll: $controls"
