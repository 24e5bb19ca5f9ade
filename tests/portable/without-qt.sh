#!/usr/bin/env bash
# Runs a command as on a desktop without Qt: in a mount namespace of its own where Debian's
# Qt (its libraries, plugins, tools and translations) and the X libraries that only Qt
# pulls in on Debian are hidden, each library behind an empty file. The command keeps this
# process (and its id): a screen reader finds the program by it.
# Arguments: the command.
set -euo pipefail
if [ -z "${FIB_QT_HIDDEN:-}" ]; then
    # As root a namespace of mounts alone; otherwise one inside a namespace of users.
    as_user=()
    [ "$(id -u)" -eq 0 ] || as_user=(--map-root-user)
    exec unshare --mount --propagation private "${as_user[@]}" env FIB_QT_HIDDEN=1 "$0" "$@"
fi
unset FIB_QT_HIDDEN

libraries=/usr/lib/x86_64-linux-gnu
for folder in "$libraries/qt6" /usr/lib/qt6 /usr/share/qt6; do
    [ -d "$folder" ] && mount -t tmpfs -o size=1m,mode=0755 qt-hidden "$folder"
done
shopt -s nullglob
for library in "$libraries"/libQt6* "$libraries"/libxcb-icccm.so.* "$libraries"/libxcb-image.so.* \
    "$libraries"/libxcb-keysyms.so.* "$libraries"/libxcb-render-util.so.* \
    "$libraries"/libxcb-util.so.* "$libraries"/libxkbcommon-x11.so.* "$libraries"/libxcb-xkb.so.*; do
    # A symbolic link leads to a file that is hidden itself.
    [ -L "$library" ] || mount --bind /dev/null "$library"
done
exec "$@"
