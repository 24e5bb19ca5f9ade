#!/usr/bin/env bash
# Builds the Debian package from the optimised build: build/package/fibonacci_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run package
scripts/build.sh default
rm -rf build/package
cpack --config build/CPackConfig.cmake -B build/package
