#!/usr/bin/env bash
# Runs a Windows program under Wine on the private display of wine-display.sh, as uid and
# gid 65534 when started as root (for whom the permission bits that stand for Windows
# attributes do not bind), in a Wine prefix of that user's own, made on first use.
# Usage: unprivileged-on-display.sh STATE PREFIX PROGRAM [ARGUMENTS...]
set -euo pipefail
state=$1
prefix=$2
shift 2
# shellcheck source=/dev/null
. "$state/env"
mkdir -p "$prefix"
wine=(env WINEPREFIX="$prefix" HOME="$prefix" TMPDIR="$prefix" DISPLAY="$DISPLAY"
    WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
    "$(cd "$(dirname "$0")/../../cmake" && pwd)/wine.sh")
if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 "$prefix"
    exec setpriv --reuid=65534 --regid=65534 --clear-groups "${wine[@]}" "$@"
fi
exec "${wine[@]}" "$@"
