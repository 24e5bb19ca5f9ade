#!/usr/bin/env bash
# Prints the date of a Debian-format change log's latest entry as seconds since 1970, the
# SOURCE_DATE_EPOCH of what is built from that source, as Debian takes it: a release's
# time stamps then come from the source itself, not from the clock or the checkout.
# Usage: changelog-epoch.sh CHANGELOG
set -euo pipefail
trailer=$(sed -n 's/^ -- .*>  \(.*\)$/\1/p' "$1" | head -n 1)
if [ -z "$trailer" ]; then
    echo "$1: no ' -- NAME <ADDRESS>  DATE' line" >&2
    exit 1
fi
date -u -d "$trailer" +%s
