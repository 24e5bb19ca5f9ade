#!/usr/bin/env bash
# A private X display with a window manager, and a Wine prefix whose server runs on it, for
# the Windows program's tests: started once before them, ended after them.
#   wine-display.sh start STATE PREFIX   starts Xvfb, openbox and Wine's server; writes
#                                        STATE/env (DISPLAY, XAUTHORITY, WINEPREFIX) for
#                                        on-display.sh
#   wine-display.sh stop STATE           ends them all
# The prefix is made once: Wine's own fonts copied in (Debian's Wine does not find them
# where it installs them, and Qt would fall back on a serif face); and the layout's
# "MS Sans Serif" is mapped to a sans-serif face with Cyrillic, as Windows maps a missing
# face.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/lib/private-display.sh
. "$here/../../scripts/lib/private-display.sh"
command=$1
state=$2

stop() {
    if [ -f "$state/env" ]; then
        # shellcheck source=/dev/null
        . "$state/env"
        WINEPREFIX=$WINEPREFIX /usr/lib/wine/wineserver64 -k 2>/dev/null || true
    fi
    local pids=()
    [ -f "$state/pids" ] && read -ra pids <"$state/pids"
    [ ${#pids[@]} -eq 0 ] || stop_processes "${pids[@]}" || true
    rm -rf "$state"
}

case $command in
stop)
    stop
    exit 0
    ;;
start) ;;
*)
    echo "usage: wine-display.sh start STATE PREFIX | stop STATE" >&2
    exit 2
    ;;
esac

prefix=$3
stop
mkdir -p "$state" "$prefix"
trap 'stop' ERR

# The display outlives this script: its processes are ended by stop, from their ids.
private_display_start "$state"
echo "$private_display_server_pid" >"$state/pids"
export DISPLAY=$private_display
private_display_window_manager "$state"
echo "$private_display_server_pid $private_display_wm_pid" >"$state/pids"

export WINEPREFIX=$prefix
if [ ! -f "$prefix/fib-prefix-ready" ]; then
    "$here/../../cmake/wine.sh" wineboot --init </dev/null >"$state/wineboot.log" 2>&1
    /usr/lib/wine/wineserver64 -w
    cp /usr/share/wine/fonts/*.ttf "$prefix/drive_c/windows/Fonts/"
    /usr/lib/wine/wineserver64 -w
    touch "$prefix/fib-prefix-ready"
fi
# The program takes the face that the registry's font substitutes name for the layout's
# "MS Sans Serif", as Windows does. Tahoma, Wine's own sans face, is 8 pixels too wide for
# the question's first line and wraps it onto three; DejaVu Sans Condensed, a host face
# that Wine lists, keeps the two lines of the layout. (Wine's ms_sans_serif.ttf, copied with
# the others, is a bitmap font that Wine's font loader skips.)
substitute="DejaVu Sans Condensed"
if [ "$(cat "$prefix/fib-font-substitute" 2>/dev/null)" != "$substitute" ]; then
    "$here/../../cmake/wine.sh" reg add \
        'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
        /v 'MS Sans Serif' /d "$substitute" /f </dev/null >>"$state/wineboot.log" 2>&1
    /usr/lib/wine/wineserver64 -w
    echo "$substitute" >"$prefix/fib-font-substitute"
fi
# The server and the system programs stay up until stop, on this display.
/usr/lib/wine/wineserver64 -p </dev/null >/dev/null 2>&1 || true
"$here/../../cmake/wine.sh" wineboot </dev/null >/dev/null 2>&1 || true
# The substitute goes in the env too, for the prefixes made apart from this one.
# XAUTHORITY is exported by private_display_start: every client of the display needs it.
printf 'DISPLAY=%q\nexport XAUTHORITY=%q\nWINEPREFIX=%q\nFONT_SUBSTITUTE=%q\n' \
    "$DISPLAY" "$XAUTHORITY" "$WINEPREFIX" "$substitute" >"$state/env"
