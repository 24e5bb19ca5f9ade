#!/usr/bin/env bash
# The executable as Windows loads it: a GUI-subsystem program that imports Windows' own
# DLLs only (system DLLs and the api-ms-win-* sets), so that it runs from any folder
# without Qt's, the C++ run-time's or the thread library's DLLs beside it.
# Usage: ExecutableTest.sh PROGRAM
set -euo pipefail
program=$1
objdump=x86_64-w64-mingw32-objdump
# shellcheck source=../../support/RequireTool.sh
source "$(dirname "$0")/../../support/RequireTool.sh"
require_tool "$objdump" binutils-mingw-w64-x86-64

# Windows' own: the DLLs every Windows installs in its system folder.
windows_own="advapi32.dll authz.dll bcrypt.dll comctl32.dll comdlg32.dll crypt32.dll d2d1.dll
    d3d11.dll d3d9.dll dwmapi.dll dwrite.dll dxgi.dll gdi32.dll imm32.dll kernel32.dll
    mpr.dll msimg32.dll msvcrt.dll netapi32.dll ntdll.dll ole32.dll oleaut32.dll rpcrt4.dll
    secur32.dll setupapi.dll shcore.dll shell32.dll shlwapi.dll user32.dll userenv.dll
    usp10.dll uxtheme.dll version.dll winmm.dll winspool.drv ws2_32.dll wtsapi32.dll"
windows_own=" $(tr -s '[:space:]' ' ' <<<"$windows_own") "

headers=$("$objdump" -p "$program")
grep -Eq '^Subsystem[[:space:]]+0+2[[:space:]]+\(Windows GUI\)' <<<"$headers" ||
    { echo "FAIL: not a GUI-subsystem program: $(grep '^Subsystem' <<<"$headers")" >&2; exit 1; }

imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]')
[ -n "$imports" ] || { echo "FAIL: no imports found in $program" >&2; exit 1; }
foreign=()
for dll in $imports; do
    case $dll in
    api-ms-win-*.dll) ;;
    *) [[ $windows_own == *" $dll "* ]] || foreign+=("$dll") ;;
    esac
done
if [ ${#foreign[@]} -gt 0 ]; then
    echo "FAIL: imports DLLs that are not Windows' own: ${foreign[*]}" >&2
    exit 1
fi
echo "GUI subsystem; imports only Windows' own DLLs: $(tr '\n' ' ' <<<"$imports")"
