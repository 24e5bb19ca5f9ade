#!/usr/bin/env bash
# No DLL planted beside the program or in the folder it is started in runs inside it. A
# stub DLL (PLANTED_DLL, which leaves a marker file when loaded) is put there under the
# name of every DLL of Windows the program uses that is not a KnownDLL (known-dlls.sh);
# the program is started with its window shown and closed again, once as Wine loads by
# default (its own DLLs first) and once with WINEDLLOVERRIDES=<names>=n,b, which has Wine
# prefer a DLL it finds in the search path, as Windows does. No marker may appear, and
# LOADED_MODULES must see none of those names loaded from the planted folder.
# version.dll and uxtheme.dll are not planted: Wine's own user32 and comctl32 load them
# before any code of the program runs (a planted version.dll ran with n,b, the program's
# entry point notwithstanding), so under Wine they prove nothing either way. Nor is
# DependentLoadFlags looked at: Wine ignores it, and nothing here relies on it.
# Usage: PlantedDllTest.sh PROGRAM PLANTED_DLL LOADED_MODULES
# shellcheck source=tests/windows/shell/shell-test.sh
. "$(dirname "$0")/shell-test.sh"
# shellcheck source=SCRIPTDIR/known-dlls.sh
. "$here/known-dlls.sh"
program=$1 planted_dll=$2 loaded_modules=$3
objdump=x86_64-w64-mingw32-objdump
require_tool "$objdump" binutils-mingw-w64-x86-64

# What the program imported before its other DLLs were delay-loaded (but for the two above),
# and whatever its import table names now besides KnownDLLs and API sets.
names="authz comctl32 d3d11 d3d9 dwmapi dxgi netapi32 userenv winmm wtsapi32"
for dll in $("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]'); do
    case $dll in
    api-ms-win-* | version.dll | uxtheme.dll) ;;
    *) is_known_dll "$dll" || [[ " $names " == *" ${dll%.dll} "* ]] || names+=" ${dll%.dll}" ;;
    esac
done

# The launcher of shell-test.sh, with the overrides of the case under way.
overrides=
on_display_with_overrides() {
    local state=$1
    shift
    (
        # shellcheck source=/dev/null
        . "$state/env"
        export DISPLAY WINEPREFIX FIB_WINE_DLL_OVERRIDES=$overrides
        exec "$here/../../../cmake/wine.sh" "$@"
    )
}
on_display=on_display_with_overrides

# plant FOLDER: the stub under every name in FOLDER.
plant() {
    mkdir -p "$1"
    for name in $names; do
        cp "$planted_dll" "$1/$name.dll"
    done
}

# run_case NAME PLANTED_FOLDER PROGRAM_COPY: starts PROGRAM_COPY from the scratch folder,
# with the stubs in PLANTED_FOLDER, closes it, and adds what went wrong to PROBLEMS.
problems=()
run_case() {
    local name=$1 planted=$2 copy=$3 shown=1 code
    start - "$copy"
    probe wait "$PID" form=1 form.visible=1 >"$scratch/state" || shown=0
    # The delay-loaded DLLs come at their first call: painting, the style, the timers.
    sleep 1
    "$on_display" "$SHELL_TEST_STATE" "$loaded_modules" "$PID" >"$scratch/modules" ||
        problems+=("$name: the loaded modules could not be listed")
    if [ "$shown" = 1 ]; then
        probe send "$PID" close-form
        code=$(exit_code)
        [ "$code" = 0 ] || problems+=("$name: exit code $code")
    else
        problems+=("$name: the window did not appear")
        "$on_display" "$SHELL_TEST_STATE" taskkill /f /pid "$PID" >/dev/null 2>&1 || true
        exit_code >/dev/null
    fi
    local markers from_planted loaded
    markers=$(find "$planted" -maxdepth 1 -name '*.loaded' -printf '%f ')
    [ -z "$markers" ] || problems+=("$name: planted DLLs ran: $markers")
    from_planted=$(awk -F '\t' -v folder="$(windows_path "$planted")\\" \
        'index(tolower($2), tolower(folder)) == 1 { print $1 }' "$scratch/modules" | tr '\n' ' ')
    [ -z "$from_planted" ] || problems+=("$name: loaded from the planted folder: $from_planted")
    loaded=$(awk -F '\t' -v names=" $names " 'index(names, " " substr($1, 1, length($1) - 4) " ") {
                 print $1 "=" $2 }' "$scratch/modules" | sort | tr '\n' ' ')
    echo "$name: markers: ${markers:-none}; of the planted names loaded: $loaded"
    rm -f "$planted"/*.loaded
}

all_names_n_b="$(tr ' ' ',' <<<"$names")=n,b"

# Beside the program, started from another folder.
plant "$scratch/beside"
cp "$program" "$scratch/beside/fibonacci.exe"
overrides="" run_case "beside the program" "$scratch/beside" "$scratch/beside/fibonacci.exe"
overrides=$all_names_n_b run_case "beside the program, n,b" "$scratch/beside" \
    "$scratch/beside/fibonacci.exe"

# In the current folder (the scratch folder), the program in a folder of its own.
plant "$scratch"
mkdir "$scratch/alone"
cp "$program" "$scratch/alone/fibonacci.exe"
overrides="" run_case "in the current folder" "$scratch" "$scratch/alone/fibonacci.exe"
overrides=$all_names_n_b run_case "in the current folder, n,b" "$scratch" \
    "$scratch/alone/fibonacci.exe"

[ ${#problems[@]} -eq 0 ] || fail "$(printf '%s\n' "${problems[@]}")"
