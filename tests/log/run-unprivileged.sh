#!/usr/bin/env bash
# Runs a Windows program under Wine, as uid and gid 65534 when started as root (for whom
# the permission bits that stand for Windows attributes do not bind), in a Wine prefix of
# its own. Usage: run-unprivileged.sh PREFIX PROGRAM [ARGUMENTS...]
set -euo pipefail
prefix=$1
shift
mkdir -p "$prefix"
wine=(env WINEPREFIX="$prefix" HOME="$prefix" DISPLAY= "$(cd "$(dirname "$0")/../../cmake" && pwd)/wine.sh")
if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 "$prefix"
    exec setpriv --reuid=65534 --regid=65534 --clear-groups "${wine[@]}" "$@"
fi
exec "${wine[@]}" "$@"
