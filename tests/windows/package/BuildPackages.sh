#!/usr/bin/env bash
# Builds the zip and the installer afresh into a directory of their own, for the checks
# after it. BuildPackages.sh <build>/CPackConfig.cmake <directory>
set -euo pipefail
# shellcheck source=WinePackageTest.sh
source "$(dirname "$0")/WinePackageTest.sh"
require_tool makensis nsis
rm -rf "$2"
cpack --config "$1" -B "$2"
built_package "$2" '*-win64.zip' >/dev/null
built_package "$2" '*-win64-setup.exe' >/dev/null
