#!/usr/bin/env bash
# Builds the program from a copy of the source tree with Ninja, as the presets do, changes
# the window's caption in the copy's layout, and checks that one build brings the new
# caption into the program and that the build after it has nothing left to do.
# Arguments: cmake, the source tree, a scratch folder (emptied first), the layout's path in
# the source tree.
set -euo pipefail
cmake=$1 source=$2 scratch=$3 layout=$4
rm -rf "$scratch"
mkdir -p "$scratch/source"
tar -C "$source" --exclude=./.git --exclude=./build --exclude='./build-*' -cf - . |
    tar -C "$scratch/source" -xf -
build=$scratch/build
log=$scratch/build.log
build_program() {
    "$cmake" --build "$build" --parallel 4 --target fibonacci >"$log" 2>&1 || {
        tail -n 40 "$log" >&2
        exit 1
    }
}
"$cmake" -S "$scratch/source" -B "$build" -G Ninja >"$scratch/configure.log" 2>&1 || {
    cat "$scratch/configure.log" >&2
    exit 1
}
build_program
program=$build/app/fibonacci
caption="Form1, laid out anew"
if grep -qF "$caption" "$program"; then
    echo "the program holds \"$caption\" before the layout names it" >&2
    exit 1
fi
layout=$scratch/source/$layout
sed -i "/name=\"windowTitle\"/{n;s|>Form1<|>$caption<|}" "$layout"
grep -qF "$caption" "$layout" || {
    echo "the caption was not changed in $layout" >&2
    exit 1
}
build_program
grep -qF "$caption" "$program" || {
    echo "one build after the layout changed, the program still lacks \"$caption\"" >&2
    exit 1
}
build_program
grep -q "no work to do" "$log" || {
    echo "the build after that still had work to do:" >&2
    cat "$log" >&2
    exit 1
}
echo "a changed layout reached the program in one build; the next had nothing to do"
