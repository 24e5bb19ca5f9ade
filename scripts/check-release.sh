#!/usr/bin/env bash
# Checks that a release rebuilds byte for byte. Builds the five files a release hands out
# (the Debian package, the Linux program, fibonacci.exe, the zip and the installer) here with
# scripts/package.sh, builds them again in a second clone of the same commit at a deeper
# path, later, under another umask and time zone, and compares them. Where one differs,
# diffoscope says how (on the stripped programs first, whose differences are the ones that
# matter to a user) and the check fails, keeping both copies and the reports.
# Usage: scripts/check-release.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source=$(pwd)
started=$(date +%s)
scripts/setup.sh run package windows

if ! git diff --quiet HEAD --; then
    echo "check-release: the tree differs from its commit, which is what the second clone builds; commit first" >&2
    exit 2
fi
commit=$(git rev-parse HEAD)

# The second build's circumstances differ from this one's in every way the build must not see.
if [ "$(umask)" = 0022 ]; then other_umask=0002; else other_umask=0022; fi
if [ "${TZ:-}" = Asia/Tokyo ]; then other_tz=UTC; else other_tz=Asia/Tokyo; fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/fibonacci-release-check.XXXXXX")
second=$scratch/second/clone/at/a/deeper/path/fibonacci
git clone -q --no-hardlinks "$source" "$second"
git -C "$second" checkout -q --detach "$commit"

echo "check-release: building $commit here" >&2
scripts/package.sh default
scripts/package.sh windows
echo "check-release: building it again in $second (umask $other_umask, TZ=$other_tz)" >&2
(
    cd "$second"
    umask "$other_umask"
    export TZ=$other_tz
    # Compiled afresh: objects from the compiler cache, made for the first tree, would hide
    # a folder of the first build in them.
    export CCACHE_DISABLE=1
    scripts/package.sh default
    scripts/package.sh windows
) >"$scratch/second-build.log" 2>&1 || {
    tail -n 40 "$scratch/second-build.log" >&2
    echo "check-release: the second build failed; its log: $scratch/second-build.log" >&2
    exit 1
}

# The one file matching pattern $2 in build folder $1 of tree $3.
artifact() {
    local found
    found=$(cd "$3" && compgen -G "$1/$2") || true
    if [ -z "$found" ] || [ "$(wc -l <<<"$found")" -ne 1 ]; then
        echo "check-release: expected one $1/$2 in $3, found: ${found:-none}" >&2
        exit 1
    fi
    printf '%s\n' "$found"
}

# Says what differs between the two copies of $1 (a path in both trees), diffoscope's
# report cut to its first lines; $2 strips a program.
explain() {
    local name=$1 strip=${2:-} first=$source/$1 again=$second/$1 report
    report=$scratch/diffoscope-$(basename "$name").txt
    if [ -n "$strip" ]; then
        mkdir -p "$scratch/stripped/first" "$scratch/stripped/again"
        "$strip" -o "$scratch/stripped/first/$(basename "$name")" "$first"
        "$strip" -o "$scratch/stripped/again/$(basename "$name")" "$again"
        if cmp -s "$scratch/stripped/first/$(basename "$name")" "$scratch/stripped/again/$(basename "$name")"; then
            echo "  stripped, the two are the same: they differ in the debug information only" >&2
        else
            first=$scratch/stripped/first/$(basename "$name")
            again=$scratch/stripped/again/$(basename "$name")
        fi
    fi
    # Bounded: on a whole program with its debug information diffoscope disassembles
    # everything, which took over ten minutes for fibonacci.exe.
    local status=0
    timeout 180 diffoscope --no-progress --max-report-size 4000000 --text "$report" \
        "$first" "$again" >/dev/null 2>&1 || status=$?
    if [ "$status" -eq 124 ]; then
        echo "  (diffoscope stopped after 180 s)" >&2
    fi
    if [ -s "$report" ]; then
        head -n 60 "$report" | sed 's/^/  /' >&2
    fi
    echo "  (diffoscope's whole report: $report)" >&2
}

differ=0
while read -r folder pattern strip; do
    name=$(artifact "$folder" "$pattern" "$source")
    artifact "$folder" "$pattern" "$second" >/dev/null
    if cmp -s "$source/$name" "$second/$name"; then
        echo "same: $name ($(sha256sum "$source/$name" | cut -c1-16))"
    else
        echo "DIFFERS: $name" >&2
        explain "$name" "$strip"
        differ=1
    fi
done <<'EOF'
build/package *.deb
build/app fibonacci strip
build-windows/app fibonacci.exe x86_64-w64-mingw32-strip
build-windows/package *-win64.zip
build-windows/package *-win64-setup.exe
EOF

echo "check-release: took $(($(date +%s) - started)) s" >&2
if [ "$differ" -ne 0 ]; then
    echo "check-release: FAIL: the rebuild differs; both trees and the reports are in $scratch" >&2
    exit 1
fi
rm -rf "$scratch"
echo "check-release: $commit rebuilds byte for byte"
