#!/usr/bin/env bash
# Builds what a release hands out, from one preset's optimised build: "default" (unless
# named) the Debian package, build/package/fibonacci_<version>_<arch>.deb; "windows" the
# zip and the installer, build-windows/package/fibonacci-<version>-win64{.zip,-setup.exe}.
set -euo pipefail
cd "$(dirname "$0")/.."
# cpack gives the members of a package the modes of the files it makes, which follow the
# umask: one umask, whatever the caller's, for the same package.
umask 022
preset=${1:-default}
case $preset in
default) groups=(run package) build=build ;;
windows) groups=(run windows) build="build-windows" ;;
*) echo "usage: $0 [default|windows]" >&2 && exit 2 ;;
esac
scripts/setup.sh "${groups[@]}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target fibonacci_packaged
rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" -B "$build/package"
