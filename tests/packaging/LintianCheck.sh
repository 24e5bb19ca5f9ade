#!/usr/bin/env bash
# Debian's own checks on the package: neither an error nor a warning.
# LintianCheck.sh <package directory>
set -euo pipefail
# shellcheck source=../support/RequireTool.sh
source "$(dirname "$0")/../support/RequireTool.sh"
require_tool lintian lintian
deb=$(built_package "$1")
lintian --fail-on error,warning --display-level '>=warning' "$deb"
