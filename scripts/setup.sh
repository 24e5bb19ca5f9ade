#!/usr/bin/env bash
# Installs the Debian packages of the groups named, those not installed yet. Each group is
# a list in scripts/packages/: run (build and run the program), test (what the tests and
# benchmarks add), windows (the Windows build under Wine), package (the Debian package and
# its checks); "all" is every list there. As root it uses apt-get, otherwise sudo; where
# neither can, it names the packages and stops. A package named with "without-recommends"
# after it comes without the packages it recommends.
set -euo pipefail
lists=$(cd "$(dirname "$0")/packages" && pwd)
[ $# -gt 0 ] || { echo "usage: $0 GROUP... (groups: $(cd "$lists" && ls -- *.list | sed 's/\.list$//' | tr '\n' ' ')or all)" >&2; exit 2; }

files=()
for group in "$@"; do
    if [ "$group" = all ]; then
        files+=("$lists"/*.list)
    elif [ -f "$lists/$group.list" ]; then
        files+=("$lists/$group.list")
    else
        echo "no such group: $group (see $lists)" >&2
        exit 2
    fi
done
mapfile -t entries < <(sed 's/#.*//' "${files[@]}" | awk 'NF { print $1, $2 }' | sort -u)

missing=() missing_alone=()
for entry in "${entries[@]}"; do
    read -r package option <<<"$entry"
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        if [ "$option" = without-recommends ]; then
            missing_alone+=("$package")
        else
            missing+=("$package")
        fi
    fi
done
[ $((${#missing[@]} + ${#missing_alone[@]})) -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    as_root=(sudo)
else
    echo "Please install these Debian packages, then run this again:" >&2
    [ ${#missing[@]} -eq 0 ] || echo "    apt-get install ${missing[*]}" >&2
    [ ${#missing_alone[@]} -eq 0 ] || echo "    apt-get install --no-install-recommends ${missing_alone[*]}" >&2
    exit 1
fi

echo "Installing: ${missing[*]} ${missing_alone[*]}"
apt_get=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
"${apt_get[@]}" update -qq
[ ${#missing[@]} -eq 0 ] || "${apt_get[@]}" install -y -qq "${missing[@]}"
[ ${#missing_alone[@]} -eq 0 ] || "${apt_get[@]}" install -y -qq --no-install-recommends "${missing_alone[@]}"
