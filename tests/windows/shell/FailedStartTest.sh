#!/usr/bin/env bash
# An error before the message loop runs is reported in the last-resort box: caption
# "Application Error", the error's class and message, one OK button and the stop icon, and
# no owner, though the program's form may be on screen and active; after OK the program
# ends with exit code 1. It is the only box: where Qt cannot start its platform, the box Qt
# would show of its own is not shown.
# Usage: FailedStartTest.sh FAILING_START_PROGRAM PROGRAM
# shellcheck source=tests/windows/shell/shell-test.sh
. "$(dirname "$0")/shell-test.sh"
failing=$1
program=$2

# what | program | its argument | QT_QPA_PLATFORM | the box's first line | the box's other lines | the form
while IFS='|' read -r what started argument platform first rest form; do
    case $started in
    failing) started=$failing ;;
    program) started=$program ;;
    esac
    arguments=()
    [ "$argument" = - ] || arguments=("$argument")
    # Wine hands WINEQT_* to the program without the WINE.
    if [ "$platform" = - ]; then
        unset WINEQT_QPA_PLATFORM
    else
        export WINEQT_QPA_PLATFORM=$platform
    fi
    start - "$started" "${arguments[@]}"
    unset WINEQT_QPA_PLATFORM
    expect "$what" box=1 boxes=1 "box.title=Application Error" box.owner=none box.buttons=OK \
        box.icon=stop box.topmost=0 "$form"
    [ "$(seen box.text)" = "$first" ] || fail "$what: the box reads \"$(seen box.text)\""
    if [ "$rest" != - ]; then
        grep -qxF "$rest" "$scratch/state" || fail "$what: no line \"$rest\" in the box"
    fi
    probe send "$PID" ok-box
    code=$(exit_code)
    [ "$code" = 1 ] || fail "$what: exit code $code after the failed start"
    echo "$what: as expected"
done <<'TABLE'
an error while the form is up|failing|-|-|EConvertError: The stored layout is damaged.|-|form.visible=1
a fatal message while the form is up|failing|fatal|-|EFatalError: The stored layout is damaged.|-|form.visible=1
no platform plugin starts|program|-|bogus|EPlatformError: This application failed to start because no Qt platform plugin could be initialized. Reinstalling the application may fix this problem.|Available platform plugins are: windows.|form=0
TABLE
