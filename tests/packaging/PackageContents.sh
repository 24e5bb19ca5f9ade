#!/usr/bin/env bash
# The package unpacked as dpkg does it: exactly the expected files, control fields that say
# what it is and what it needs (the libraries found in the binary, the fonts of the
# window's look) and recommends (Qt's translations), and metadata that AppStream accepts
# with its desktop entry beside it.
# PackageContents.sh <package directory> <expected file list> <version>
set -euo pipefail
# shellcheck source=../support/RequireTool.sh
source "$(dirname "$0")/../support/RequireTool.sh"
require_tool dpkg dpkg
require_tool appstreamcli appstream
deb=$(built_package "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch/root"

failed=0
expected=$(grep -v -e '^#' -e '^$' "$2" | LC_ALL=C sort)
actual=$(cd "$scratch/root" && find . ! -type d | sed 's|^\.||' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
    echo "the package does not hold the expected files (- expected, + found):" >&2
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") >&2 || true
    failed=1
fi
empty=$(cd "$scratch/root" && find . -type d -empty)
if [ -n "$empty" ]; then
    echo "empty directories in the package: $empty" >&2
    failed=1
fi

field() { dpkg-deb --field "$deb" "$1"; }
if [ "$(field Package)" != fibonacci ] || [ "$(field Version)" != "$3" ]; then
    echo "the package is $(field Package) $(field Version), not fibonacci $3" >&2
    failed=1
fi
for name in Section Maintainer Description; do
    if [ -z "$(field "$name")" ]; then
        echo "the package has no $name field" >&2
        failed=1
    fi
done
depends=", $(field Depends),"
for needed in libc6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-dejavu-core fonts-dejavu-extra; do
    if ! grep -qE ", $needed( \([^)]*\))?," <<<"$depends"; then
        echo "the package does not depend on $needed: ${depends:2:-1}" >&2
        failed=1
    fi
done

# Qt's own texts (the count field's context menu) in the user's language: recommended, so
# that apt brings them by default and a minimal system may leave them out.
if [ "$(field Recommends)" != qt6-translations-l10n ]; then
    echo "the package recommends '$(field Recommends)', not qt6-translations-l10n" >&2
    failed=1
fi
if grep -q qt6-translations-l10n <<<"$depends"; then
    echo "the package depends on qt6-translations-l10n, which it only recommends" >&2
    failed=1
fi

appstreamcli validate-tree --no-net "$scratch/root" || failed=1
exit "$failed"
