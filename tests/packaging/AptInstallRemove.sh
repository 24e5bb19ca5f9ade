#!/usr/bin/env bash
# The package as a user meets it: apt-get installs it, /usr/bin/fibonacci starts, shows its
# window and ends with exit code 0 when it is closed, and apt-get remove takes every one of
# its files away again. It changes the system, so it runs in CI only (CI=true, as root).
# AptInstallRemove.sh <package directory> <packaged_program_test>
set -euo pipefail
if [ "${CI:-}" != true ]; then
    echo "skipped: installs the package system-wide, so it runs in CI only (CI=true, as root)"
    exit 77
fi
# shellcheck source=../support/RequireTool.sh
source "$(dirname "$0")/../support/RequireTool.sh"
require_tool apt-get apt
deb=$(built_package "$1")
if [ "$(id -u)" -ne 0 ]; then
    echo "installing a package needs root" >&2
    exit 1
fi
status() { dpkg-query -W -f='${db:Status-Status}' fibonacci 2>/dev/null || echo not-installed; }
if [ "$(status)" != not-installed ]; then
    echo "fibonacci is already on this system ($(status)); this check needs a system without it" >&2
    exit 1
fi

# Another apt-get may hold the lock for a while; the test's time (CMakeLists.txt) covers
# this wait for each of the three calls.
apt=(env DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=120)
# shellcheck disable=SC2317 # run by the EXIT trap
cleanup() {
    [ "$(status)" = not-installed ] || "${apt[@]}" purge fibonacci >/dev/null 2>&1 || true
}
trap cleanup EXIT

(cd "$(dirname "$deb")" && "${apt[@]}" install "./$(basename "$deb")")
owned=()
while IFS= read -r path; do
    [ -d "$path" ] || owned+=("$path")
done < <(dpkg-query -L fibonacci)
if [[ ! " ${owned[*]} " == *" /usr/bin/fibonacci "* ]]; then
    echo "the installed package does not own /usr/bin/fibonacci: ${owned[*]}" >&2
    exit 1
fi

FIBONACCI_UNDER_TEST=/usr/bin/fibonacci "$2"

"${apt[@]}" remove fibonacci
failed=0
if [ "$(status)" != not-installed ]; then
    echo "after apt-get remove the package is $(status), not gone" >&2
    failed=1
fi
for path in "${owned[@]}" /usr/share/doc/fibonacci; do
    if [ -e "$path" ] || [ -L "$path" ]; then
        echo "left behind after apt-get remove: $path" >&2
        failed=1
    fi
done
exit "$failed"
