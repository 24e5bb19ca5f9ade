#!/usr/bin/env bash
# The executable's own defences, as its headers and symbols show them (no Wine): stack
# canaries compiled in (GCC's __stack_chk_fail linked from the static libssp), and the PE
# header's DllCharacteristics exactly: 64-bit address-space randomisation (HIGH_ENTROPY_VA
# with DYNAMIC_BASE), no execution from data pages (NX_COMPAT) and Remote Desktop awareness
# (TERMINAL_SERVICE_AWARE), and nothing else.
# Usage: HardeningTest.sh PROGRAM (unstripped)
set -euo pipefail
program=$1
objdump=x86_64-w64-mingw32-objdump
nm=x86_64-w64-mingw32-nm
# shellcheck source=SCRIPTDIR/../../support/RequireTool.sh
source "$(dirname "$0")/../../support/RequireTool.sh"
require_tool "$objdump" binutils-mingw-w64-x86-64
require_tool "$nm" binutils-mingw-w64-x86-64

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

symbols=$("$nm" "$program")
grep -Eq ' T __stack_chk_fail$' <<<"$symbols" ||
    fail "no __stack_chk_fail in $program: built without stack protection"

headers=$("$objdump" -p "$program")
# DllCharacteristics and the names objdump gives its bits, one a line beneath it.
characteristics=$(sed -n 's/^DllCharacteristics[[:space:]]*//p' <<<"$headers")
flags=$(awk '/^DllCharacteristics/ { on = 1; next } on && /^\t\t/ { print $1; next } { on = 0 }' \
        <<<"$headers" | sort | tr '\n' ' ')
expected="DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT TERMINAL_SERVICE_AWARE "
[ "$characteristics" = 00008160 ] ||
    fail "DllCharacteristics $characteristics ($flags), expected 00008160 ($expected)"
[ "$flags" = "$expected" ] || fail "DllCharacteristics named $flags, expected $expected"

[ "$failures" -eq 0 ] || exit 1
echo "__stack_chk_fail linked; DllCharacteristics $characteristics: $flags"
