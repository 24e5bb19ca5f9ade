#!/usr/bin/env bash
# The form's outer rectangle as Windows measures it (GetWindowRect): the layout's 192, 114,
# 979 x 563, frame and title bar included, at every screen density, and a client area that is
# what Windows' frame for the form's styles at that density leaves of it. Each start runs in
# the Wine prefix apart (APART PREFIX, as tests/gui/unprivileged-on-display.sh), with the
# system's density (LogPixels) set for it.
# Usage: OuterRectangleTest.sh PROGRAM APART PREFIX
# shellcheck source=tests/windows/shell/shell-test.sh
. "$(dirname "$0")/shell-test.sh"
program=$1
apart=$2
prefix=$3
# The program may run as another user, in the scratch folder.
chmod 755 "$scratch"

probe() {
    "$apart" "$SHELL_TEST_STATE" "$prefix" "$SHELL_TEST_PROBE" "$@"
}
# A program left running would keep its density in the prefix.
close_and_clean_up() {
    [ -z "${PID:-}" ] || probe send "$PID" close-form 2>/dev/null || true
    cleanup
}
trap close_and_clean_up EXIT

# The form's client area as the frame's margins LEFT,TOP,RIGHT,BOTTOM leave it of the stored
# outer rectangle: "form.client.place=X,Y form.client.size=WxH".
client_inside() {
    local left top right bottom
    IFS=, read -r left top right bottom <<<"$1"
    echo "form.client.place=$((192 + left)),$((114 + top))" \
        "form.client.size=$((979 - left - right))x$((563 - top - bottom))"
}

for dpi in 96 144 192; do
    export DENSITY=$dpi
    start - "$program"
    unset DENSITY
    expect "$dpi dpi" form.visible=1 "form.dpi=$dpi"
    frame=$(seen form.frame)
    # A frame on every side.
    [[ $frame =~ ^[1-9][0-9]*,[1-9][0-9]*,[1-9][0-9]*,[1-9][0-9]*$ ]] ||
        fail "$dpi dpi: no frame around the client area ($frame)"
    # shellcheck disable=SC2046 # two KEY=VALUE words
    expect "$dpi dpi, frame $frame" form.place=192,114 form.size=979x563 $(client_inside "$frame")
    echo "$dpi dpi: outer 192,114 979x563, client $(seen form.client.place)" \
        "$(seen form.client.size), frame $frame"
    probe send "$PID" close-form
    [ "$(exit_code)" = 0 ] || fail "$dpi dpi: exit code $(exit_code)"
    PID=
done
