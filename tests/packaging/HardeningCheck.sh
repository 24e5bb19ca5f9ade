#!/usr/bin/env bash
# Debian's hardening check on the program as the package holds it: position independent,
# stack protected, fortified calls, read-only relocations bound at start. Control-flow
# protection is not asked for: Debian 12's C start files carry no CET marking, so no
# program linked here can have it, whatever it is compiled with.
# HardeningCheck.sh <package directory>
set -euo pipefail
# shellcheck source=../support/RequireTool.sh
source "$(dirname "$0")/../support/RequireTool.sh"
require_tool dpkg dpkg
require_tool hardening-check devscripts
deb=$(built_package "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch/root"
hardening-check --nocfprotection "$scratch/root/usr/bin/fibonacci"
