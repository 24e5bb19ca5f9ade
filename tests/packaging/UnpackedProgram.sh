#!/usr/bin/env bash
# The program as the package holds it, unpacked into a scratch root: it starts on a private
# X server, shows its window and ends with exit code 0 when the window is closed.
# UnpackedProgram.sh <package directory> <packaged_program_test>
set -euo pipefail
# shellcheck source=../support/RequireTool.sh
source "$(dirname "$0")/../support/RequireTool.sh"
require_tool dpkg dpkg
deb=$(built_package "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch/root"
FIBONACCI_UNDER_TEST=$scratch/root/usr/bin/fibonacci "$2"
