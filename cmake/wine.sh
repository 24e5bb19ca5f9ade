#!/usr/bin/env bash
# Runs a Windows program under Debian's Wine, in the prefix and with the display the
# environment names (WINEPREFIX, DISPLAY; an empty DISPLAY for none). Every other setting
# of Wine's is this file's. Usage: wine.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
: "${WINEPREFIX:?wine.sh needs WINEPREFIX}"
# No debug channels unless the caller asks for one (a test reading a trace): Wine's fixme
# lines would mix with the program's own output. A new prefix installs no Mono and no Gecko
# (mscoree, mshtml), which none of our programs need, and the menu builder stays off: it
# would turn every Start-menu shortcut an installer makes into desktop files of the Linux
# user's. A caller's own overrides (FIB_WINE_DLL_OVERRIDES, Wine's syntax) come after these.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d${FIB_WINE_DLL_OVERRIDES:+;$FIB_WINE_DLL_OVERRIDES}"
# Wine's server and its system programs (services, devices, the desktop) outlive the last
# program by a few seconds. Started by the program they would hold its output open that
# long, and whoever reads that output to its end (CTest does, for each test) would wait
# for them: several seconds a test. Started here apart from our output, they serve every
# program of the prefix that comes while they run; a second start finds the server up.
loader=(setarch x86_64 --addr-no-randomize /usr/lib/wine/wine64)
if /usr/lib/wine/wineserver64 -p5 </dev/null >/dev/null 2>&1; then
    "${loader[@]}" wineboot </dev/null >/dev/null 2>&1 || true
fi
# The loader runs with its addresses unrandomised: Debian's has no preloader to keep
# Windows' fixed shared page free, and about one start in 3,000 found it taken ("failed to
# map the shared user data") and ended at once with nothing printed.
exec "${loader[@]}" "$@"
