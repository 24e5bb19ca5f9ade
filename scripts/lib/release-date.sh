#!/usr/bin/env bash
# Prints the date of the project's latest release, from its Debian changelog, as seconds
# since the epoch: what a build stamps instead of the time it ran (SOURCE_DATE_EPOCH).
# Argument: the source tree.
set -euo pipefail
date -d "$(sed -n 's/^ -- .*>  //p' "$1/packaging/changelog" | head -1)" +%s
