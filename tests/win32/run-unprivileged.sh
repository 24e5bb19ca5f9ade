#!/usr/bin/env bash
# Runs a Windows program under Wine, as uid and gid 65534 when started as root (for whom
# the permission bits that stand for Windows attributes do not bind), in a Wine prefix of
# its own. Usage: run-unprivileged.sh LOADER PREFIX PROGRAM [ARGUMENTS...]
set -euo pipefail
loader=$1
prefix=$2
shift 2
mkdir -p "$prefix"
wine=(env WINEPREFIX="$prefix" HOME="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
    DISPLAY= "$loader")
if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 "$prefix"
    exec setpriv --reuid=65534 --regid=65534 --clear-groups "${wine[@]}" "$@"
fi
exec "${wine[@]}" "$@"
