#!/usr/bin/env bash
# Builds the Debian package afresh into a directory of its own, for the checks after it.
# BuildPackage.sh <build>/CPackConfig.cmake <directory>
set -euo pipefail
# shellcheck source=../support/RequireTool.sh
source "$(dirname "$0")/../support/RequireTool.sh"
require_tool dpkg-shlibdeps dpkg-dev
rm -rf "$2"
cpack --config "$1" -B "$2"
built_package "$2" >/dev/null
