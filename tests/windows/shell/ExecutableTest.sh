#!/usr/bin/env bash
# The executable as Windows loads it: a GUI-subsystem program whose import table names only
# Windows' KnownDLLs (known-dlls.sh) and api-ms-win-* API sets, which the loader takes
# from System32 and from its API set schema, never from the program's folder. The other
# DLLs of Windows it uses are delay-loaded after its entry point has limited the search,
# and Qt, the C++ run-time and the thread library are linked in, so that it runs from any
# folder with nothing beside it.
# Usage: ExecutableTest.sh PROGRAM
set -euo pipefail
program=$1
here=$(dirname "$0")
objdump=x86_64-w64-mingw32-objdump
# shellcheck source=SCRIPTDIR/../../support/RequireTool.sh
source "$here/../../support/RequireTool.sh"
require_tool "$objdump" binutils-mingw-w64-x86-64
# shellcheck source=SCRIPTDIR/known-dlls.sh
source "$here/known-dlls.sh"

headers=$("$objdump" -p "$program")
grep -Eq '^Subsystem[[:space:]]+0+2[[:space:]]+\(Windows GUI\)' <<<"$headers" ||
    { echo "FAIL: not a GUI-subsystem program: $(grep '^Subsystem' <<<"$headers")" >&2; exit 1; }

imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]')
[ -n "$imports" ] || { echo "FAIL: no imports found in $program" >&2; exit 1; }
searched=()
for dll in $imports; do
    case $dll in
    api-ms-win-*.dll) ;;
    *) is_known_dll "$dll" || searched+=("$dll") ;;
    esac
done
if [ ${#searched[@]} -gt 0 ]; then
    echo "FAIL: imports DLLs that are not KnownDLLs, which Windows looks for beside the program first: ${searched[*]}" >&2
    exit 1
fi
echo "GUI subsystem; imports only KnownDLLs and API sets: $(tr '\n' ' ' <<<"$imports")"
