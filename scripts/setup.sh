#!/usr/bin/env bash
# Installs what the build, the tests and the program need, when any of it is missing.
# As root it uses apt-get, otherwise sudo; where neither can, it names the packages and stops.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libxkbcommon-dev libxcb1-dev pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev googletest g++-mingw-w64-x86-64-posix wine64
    fonts-wine patch xz-utils xdotool xclip
    xvfb xauth x11vnc openbox fonts-dejavu-core fonts-dejavu-extra qt6-translations-l10n
    dpkg-dev lintian appstream desktop-file-utils librsvg2-bin x11-utils x11-xserver-utils
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    as_root=(sudo)
else
    echo "Please install these Debian packages, then run this again:" >&2
    echo "    apt-get install ${missing[*]}" >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
