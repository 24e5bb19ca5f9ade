#!/usr/bin/env bash
# Draws docs/window.png (the window after a run of 12) and docs/error-box.png (the box for
# an empty count field) from the real widgets on the offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target fibonacci_screenshots
mkdir -p docs
QT_QPA_PLATFORM=offscreen build/scripts/screenshots/as-program/fibonacci docs
