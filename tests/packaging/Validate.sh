#!/usr/bin/env bash
# Runs a validator on a file, skipping the check where the validator is not installed.
# Validate.sh <command> <Debian package> <argument>...
set -euo pipefail
# shellcheck source=../support/RequireTool.sh
source "$(dirname "$0")/../support/RequireTool.sh"
require_tool "$1" "$2"
exec "$1" "${@:3}"
