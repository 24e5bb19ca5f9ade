# shellcheck shell=bash
# Sourced by the tests that are scripts. A missing tool skips a test (exit code 77, which
# CTest reports as skipped; the test says SKIP_RETURN_CODE 77) with the package that
# brings it; in CI (CI=true) every test must run, so there it fails.
require_tool() {
    require_that "$1" "$2" command -v "$1"
}

# The same for what is not a command: $1 (what is needed, for the message) and Debian
# package $2 are there when the rest of the arguments, run as a command, succeed.
require_that() {
    local what=$1 package=$2
    shift 2
    "$@" >/dev/null 2>&1 && return 0
    if [ "${CI:-}" = true ]; then
        echo "$what is missing (Debian package $package); in CI every test runs" >&2
        exit 1
    fi
    echo "skipped: $what is missing (Debian package $package; scripts/setup.sh $(setup_group_of "$package") installs it)"
    exit 77
}

# The set-up group whose list names Debian package $1 ("all" where none does).
setup_group_of() {
    local lists list
    lists=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts/packages" && pwd)
    for list in "$lists"/*.list; do
        if sed 's/#.*//' "$list" | awk 'NF { print $1 }' | grep -qxF "$1"; then
            basename "$list" .list
            return
        fi
    done
    echo all
}

# The one .deb that BuildPackage.sh left in directory $1. Needs what the build needed, so
# that a build skipped for want of it skips this check too.
built_package() {
    require_tool dpkg-shlibdeps dpkg-dev
    local found=("$1"/*.deb)
    if [ ${#found[@]} -ne 1 ] || [ ! -f "${found[0]}" ]; then
        echo "expected one package in $1, found: ${found[*]}" >&2
        exit 1
    fi
    printf '%s\n' "${found[0]}"
}
