#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build, the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the Windows build of the core and
# its window-less tests, run under Wine. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh all
export QT_QPA_PLATFORM=offscreen
for preset in default asan windows; do
    scripts/build.sh "$preset"
    ctest --preset "$preset"
done
