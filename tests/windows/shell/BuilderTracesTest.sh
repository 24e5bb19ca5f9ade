#!/usr/bin/env bash
# The executable carries nothing of the machine it was built on, so that anyone rebuilds it
# byte for byte: it names none of the builder's folders (home, the Qt cache, the source and
# build trees; as Qt's prefix, __FILE__ or the debug information would), and the gzip
# header of Qt's MIME database (its section .qtmimedatabase) holds no time.
# Usage: BuilderTracesTest.sh PROGRAM FOLDER...
set -euo pipefail
program=$1
shift
objcopy=x86_64-w64-mingw32-objcopy
# shellcheck source=../../support/RequireTool.sh
source "$(dirname "$0")/../../support/RequireTool.sh"
require_tool "$objcopy" binutils-mingw-w64-x86-64

failed=0
texts=$(mktemp)
trap 'rm -f "$texts" "$texts.mime"' EXIT
# Windows' own strings are UTF-16; Qt's and the compiler's are 8-bit.
{ strings -a -n 6 "$program"; strings -a -n 6 -e l "$program"; } >"$texts"
for folder in "$@"; do
    folder=${folder%/}
    [ -n "$folder" ] || continue
    if grep -qF "$folder/" "$texts"; then
        echo "FAIL: $program names the builder's folder $folder:" >&2
        grep -F -m 3 "$folder/" "$texts" | sed 's/^/    /' >&2
        failed=1
    fi
done

"$objcopy" -O binary --only-section=.qtmimedatabase "$program" "$texts.mime"
header=$(od -A n -t x1 -N 8 "$texts.mime" | tr -d ' \n')
case $header in
1f8b????00000000) echo "MIME database: gzip without a time" ;;
1f8b*) echo "FAIL: the MIME database's gzip header holds a time: $header" >&2 && failed=1 ;;
*) echo "FAIL: no gzip stream at the start of .qtmimedatabase: '$header'" >&2 && failed=1 ;;
esac
exit "$failed"
