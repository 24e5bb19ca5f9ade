#!/usr/bin/env bash
# The installer as a user runs it and the uninstaller as Add/Remove Programs runs it, both
# silently (/S), under Wine: the program and its read-me land in Program Files, the entry
# is listed in Add/Remove Programs, the Start-menu shortcut starts the installed program
# in the user's own folder; the uninstaller takes all of it away again, and nothing was
# written on the Linux side.
# InstallerCycle.sh <package directory> <wine-display.sh state> <version>
set -euo pipefail
# shellcheck source=WinePackageTest.sh
source "$(dirname "$0")/WinePackageTest.sh"
installer=$(built_package "$1" '*-win64-setup.exe')
use_wine_display "$2"
version=$3

windows_path_of() { # a Windows path as Unix sees it
    readlink -f "$("$wine" winepath -u "$1" | tr -d '\r')"
}
environment() {
    "$wine" cmd /c echo "%$1%" </dev/null | tr -d '\r'
}
has_key() {
    "$wine" reg query "$1" </dev/null >/dev/null 2>&1
}

drive_c=$WINEPREFIX/drive_c
installed='C:\Program Files\Fibonacci'
install_dir=$(windows_path_of "$installed")
profile=$(windows_path_of "$(environment USERPROFILE)")
temp=$(windows_path_of "$(environment TEMP)")
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Fibonacci'
keys=("$uninstall_key" 'HKLM\Software\Fibonacci' 'HKCU\Software\Fibonacci')
start_menus=("$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs")
for menu in "$drive_c"/users/*/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs; do
    [ ! -d "$menu" ] || start_menus+=("$menu")
done

# What of ours is still in the prefix, one line each.
leftovers() {
    [ ! -e "$install_dir" ] || echo "the install folder $install_dir"
    find "${start_menus[@]}" -iname '*fibonacci*' -printf 'the Start-menu entry %p\n'
    for key in "${keys[@]}"; do
        if has_key "$key"; then echo "the registry key $key"; fi
    done
    "$wine" uninstaller --list </dev/null | tr -d '\r' | grep -i fibonacci |
        sed 's/^/the Add\/Remove Programs entry /' || true
}

# A run that failed halfway must not leave its install to the next run, nor to the other
# tests of the display's prefix.
program_pid=
remove_ours() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    rm -rf "$install_dir"
    find "${start_menus[@]}" -maxdepth 1 -iname '*fibonacci*' -exec rm -rf {} +
    for key in "${keys[@]}"; do
        "$wine" reg delete "$key" /f </dev/null >/dev/null 2>&1 || true
    done
}
remove_ours
trap remove_ours EXIT

# What Wine's menu builder would write on the Linux side: desktop entries, menus, icons.
data_home=${XDG_DATA_HOME:-$HOME/.local/share}
linux_side() {
    for folder in "$data_home/applications" "$data_home/desktop-directories" "$data_home/icons" \
        "${XDG_CONFIG_HOME:-$HOME/.config}/menus"; do
        [ ! -d "$folder" ] || find "$folder" ! -type d
    done
    find "$HOME" -maxdepth 1 \( -name '*.desktop' -o -name '*.lnk' \)
}
linux_before=$(linux_side | sort)
temp_before=$(ls -A "$temp" | sort)

status=0
"$wine" "$installer" /S </dev/null || status=$?
[ "$status" -eq 0 ] || fail "the installer ended with exit code $status"

[ "$(ls -A "$install_dir" | sort | tr '\n' ' ')" = "README.txt Uninstall.exe fibonacci.exe " ] ||
    fail "the install folder holds: $(ls -A "$install_dir" | tr '\n' ' ')"
grep -qFx "Fibonacci|||Fibonacci $version" <<<"$("$wine" uninstaller --list </dev/null | tr -d '\r')" ||
    fail "Add/Remove Programs does not list Fibonacci $version"
uninstall=$("$wine" reg query "$uninstall_key" /v UninstallString </dev/null | tr -d '\r' |
    sed -n 's/.*REG_SZ *//p')
[ "$uninstall" = "\"$installed\\Uninstall.exe\"" ] || fail "the uninstall command is $uninstall"

mapfile -t shortcuts < <(find "${start_menus[@]}" -name Fibonacci.lnk)
[ ${#shortcuts[@]} -eq 1 ] || fail "expected one Start-menu shortcut Fibonacci.lnk, found ${#shortcuts[@]}"
shortcut=${shortcuts[0]}
[ "$(basename "$(dirname "$shortcut")")" = Fibonacci ] || fail "the shortcut is not in a folder Fibonacci: $shortcut"
grep -qFx "$installed\\fibonacci.exe" <<<"$(strings -a "$shortcut")" ||
    fail "the shortcut does not point at $installed\\fibonacci.exe"
grep -qFx '%USERPROFILE%' <<<"$(strings -a -el "$shortcut")" || fail "the shortcut does not start in %USERPROFILE%"

# Through the shell, as a click on the Start-menu entry: the installed program, in the
# user's folder, where it may write its feb.txt.
"$wine" start /unix "$shortcut" </dev/null
for _ in $(seq 150); do
    for window in $(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null || true); do
        pid=$(xdotool getwindowpid "$window" 2>/dev/null) || continue
        image=$(tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | head -1 | sed 's/[[:space:]]*$//') || continue
        if [ "$image" = "$installed\\fibonacci.exe" ]; then
            program_pid=$pid
            break 2
        fi
    done
    sleep 0.2
done
[ -n "$program_pid" ] || fail "the Start-menu entry started no window of $installed\\fibonacci.exe"
folder=$(readlink -f "/proc/$program_pid/cwd")
[ "$folder" = "$profile" ] || fail "the program started in $folder, not in the user's folder $profile"
close_window "$window"
wait_until_ended "$program_pid" || fail "the installed program did not end when its window was closed"
program_pid=

status=0
"$wine" "${uninstall//\"/}" /S </dev/null || status=$?
[ "$status" -eq 0 ] || fail "the uninstaller ended with exit code $status"
# It goes on in a copy of itself in the temporary folder, so that it can delete itself.
deadline=$((SECONDS + 20))
while left=$(leftovers) && [ -n "$left" ] && [ $SECONDS -lt $deadline ]; do
    sleep 0.5
done
[ -z "$left" ] || fail "left behind after the uninstall:"$'\n'"$left"

# That copy is NSIS's, as on Windows: it stays until Windows' next start removes it.
pending=$("$wine" reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' \
    /v PendingFileRenameOperations </dev/null 2>/dev/null | tr -d '\r') || true
for entry in $(comm -13 <(echo "$temp_before") <(ls -A "$temp" | sort)); do
    case $entry in
    '~nsu'*.tmp)
        for file in "$temp/$entry" "$temp/$entry"/*; do
            [ -e "$file" ] || continue
            relative=${file#"$temp/"}
            grep -qF "\\${relative//\//\\}" <<<"$pending" ||
                fail "the uninstaller's $file is not queued for removal at the next start"
        done
        rm -rf "${temp:?}/$entry"
        ;;
    ns*.tmp) fail "the installer's temporary folder $entry is left behind" ;;
    esac
done

new_on_linux=$(comm -13 <(echo "$linux_before") <(linux_side | sort))
[ -z "$new_on_linux" ] || fail "the install wrote on the Linux side:"$'\n'"$new_on_linux"
echo "installed into $install_dir, started from $shortcut in $profile, uninstalled without a trace"
