#!/usr/bin/env bash
# Runs a Windows program under Wine on the private display of wine-display.sh.
# Usage: on-display.sh STATE PROGRAM [ARGUMENTS...]
set -euo pipefail
state=$1
shift
# shellcheck source=/dev/null
. "$state/env"
export DISPLAY WINEPREFIX
exec "$(cd "$(dirname "$0")/../../cmake" && pwd)/wine.sh" "$@"
