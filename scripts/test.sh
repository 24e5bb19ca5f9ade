#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build, the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, the Windows build of the program and
# its tests, run under Wine, and the portable program for Linux with its archive, tested
# with the system's Qt hidden. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh all
export QT_QPA_PLATFORM=offscreen
for preset in default asan windows portable; do
    scripts/build.sh "$preset"
    ctest --preset "$preset"
done
