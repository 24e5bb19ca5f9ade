#!/usr/bin/env bash
# Configures the source tree afresh with CMake's default generator (Unix Makefiles) and no
# options, then builds the targets named. Arguments: cmake, the source tree, a build folder
# (emptied first), the targets.
set -euo pipefail
cmake=$1 source=$2 build=$3
shift 3
rm -rf "$build"
"$cmake" -S "$source" -B "$build" -G "Unix Makefiles" >"$build.configure.log" 2>&1 || {
    cat "$build.configure.log" >&2
    exit 1
}
"$cmake" --build "$build" --parallel 4 --target "$@" >"$build.build.log" 2>&1 || {
    tail -n 40 "$build.build.log" >&2
    exit 1
}
echo "built with Unix Makefiles: $*"
