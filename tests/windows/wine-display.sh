#!/usr/bin/env bash
# A private X display with a window manager, and a Wine prefix whose server runs on it, for
# the Windows program's tests: started once before them, ended after them.
#   wine-display.sh start STATE PREFIX   starts Xvfb, openbox and Wine's server; writes
#                                        STATE/env (DISPLAY, WINEPREFIX) for on-display.sh
#   wine-display.sh stop STATE           ends them all
# The prefix is made once: Wine's own fonts copied in (Debian's Wine does not find them
# where it installs them, and Qt would fall back on a serif face); and the layout's
# "MS Sans Serif" is mapped to a sans-serif face with Cyrillic, as Windows maps a missing
# face.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
command=$1
state=$2

kill_pid_file() {
    [ -f "$1" ] || return 0
    local pid
    pid=$(cat "$1")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
}

stop() {
    if [ -f "$state/env" ]; then
        # shellcheck source=/dev/null
        . "$state/env"
        WINEPREFIX=$WINEPREFIX /usr/lib/wine/wineserver64 -k 2>/dev/null || true
    fi
    kill_pid_file "$state/openbox.pid"
    kill_pid_file "$state/xvfb.pid"
    rm -rf "$state"
}

wait_for() { # SECONDS DESCRIPTION COMMAND...
    local tries=$(($1 * 10)) what=$2
    shift 2
    for _ in $(seq "$tries"); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "wine-display.sh: $what" >&2
    return 1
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

# Xvfb writes the display it took once it accepts clients; -noreset keeps it up between
# clients. Nothing started here holds the caller's output open.
setsid Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x800x24 \
    3>"$state/display" </dev/null >"$state/xvfb.log" 2>&1 &
echo $! >"$state/xvfb.pid"
wait_for 15 "Xvfb took no display" grep -q . "$state/display"
export DISPLAY=:$(head -1 "$state/display")
setsid openbox </dev/null >"$state/openbox.log" 2>&1 &
echo $! >"$state/openbox.pid"
wait_for 15 "openbox did not start" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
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
printf 'DISPLAY=%q\nWINEPREFIX=%q\nFONT_SUBSTITUTE=%q\n' "$DISPLAY" "$WINEPREFIX" "$substitute" \
    >"$state/env"
