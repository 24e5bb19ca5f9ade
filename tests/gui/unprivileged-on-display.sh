#!/usr/bin/env bash
# Runs a Windows program under Wine on the private display of wine-display.sh, in a Wine
# prefix apart from the display's own, made on first use; as uid and gid 65534 when started
# as root, for whom the permission bits that stand for Windows attributes do not bind.
# With DENSITY set, the prefix's screen density (LogPixels, in dots per inch) is DENSITY
# while the program runs and 96 again after it: set apart, it reaches no other test.
# Usage: [DENSITY=N] unprivileged-on-display.sh STATE PREFIX PROGRAM [ARGUMENTS...]
set -euo pipefail
state=$1
prefix=$2
shift 2
# shellcheck source=/dev/null
. "$state/env"
mkdir -p "$prefix"
wine=(env WINEPREFIX="$prefix" HOME="$prefix" TMPDIR="$prefix" DISPLAY="$DISPLAY"
    "$(cd "$(dirname "$0")/../../cmake" && pwd)/wine.sh")
if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 "$prefix"
    # The display's cookie, in a copy the unprivileged user may read.
    install -m 600 -o 65534 -g 65534 "$XAUTHORITY" "$prefix/Xauthority"
    export XAUTHORITY=$prefix/Xauthority
    wine=(setpriv --reuid=65534 --regid=65534 --clear-groups "${wine[@]}")
fi
# The display's font substitute for the layout's face, as in the display's own prefix.
if [ "$(cat "$prefix/fib-font-substitute" 2>/dev/null)" != "${FONT_SUBSTITUTE:-}" ]; then
    "${wine[@]}" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
        /v 'MS Sans Serif' /d "$FONT_SUBSTITUTE" /f </dev/null >/dev/null
    echo "$FONT_SUBSTITUTE" >"$prefix/fib-font-substitute"
fi
set_density() {
    "${wine[@]}" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        </dev/null >/dev/null
}
if [ -z "${DENSITY:-}" ]; then
    exec "${wine[@]}" "$@"
fi
set_density "$DENSITY"
trap 'set_density 96' EXIT
"${wine[@]}" "$@" &
child=$!
trap 'kill -TERM "$child" 2>/dev/null || true' TERM INT
status=0
wait "$child" || status=$?
# A signal ends the first wait; the program's own end is the second.
wait "$child" 2>/dev/null || true
exit "$status"
