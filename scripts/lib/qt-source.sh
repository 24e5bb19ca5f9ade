# shellcheck shell=bash
# Debian's own source package of qtbase, fetched, checked and patched, and the cache a Qt
# built from it is kept in: what scripts/qt-for-windows.sh and scripts/qt-for-linux.sh
# share. Sourced; sets nothing until called.

qt_version=6.4.2
qt_debian_version=6.4.2+dfsg-10

# qt_cache_wait CACHE: returns 0 when CACHE holds a finished build (its marker "built" is
# written last, so an interrupted build does not count), waiting for a build another
# caller is making; otherwise returns 1 holding CACHE's lock on descriptor 9 until the
# caller exits, so that two callers build it once.
qt_cache_wait() {
    local cache=$1
    [ -f "$cache/built" ] && return 0
    mkdir -p "$cache"
    exec 9>"$cache/lock"
    flock 9
    [ -f "$cache/built" ]
}

# qt_cache_done CACHE: marks the build in CACHE finished.
qt_cache_done() {
    touch "$1/built"
}

# qt_cache_open CACHE: where CACHE holds a finished build, prints its prefix and ends the
# script; otherwise, holding the lock, fetches and unpacks the source afresh into CACHE/work
# and sets qt_prefix, qt_work and qt_source_tree for the build.
qt_cache_open() {
    local cache=$1
    qt_prefix=$cache/prefix
    if qt_cache_wait "$cache"; then
        echo "$qt_prefix"
        exit 0
    fi
    qt_work=$cache/work
    rm -rf "$qt_work" "$qt_prefix"
    qt_started=$(date +%s)
    qt_source_unpack "$qt_work"
}

# qt_cache_close CACHE WHAT: after the build installed qt_prefix, removes the work, marks the
# build finished, says how long it took (Qt for WHAT) and prints the prefix.
qt_cache_close() {
    rm -rf "$qt_work"
    echo "Qt for $2 built in $(($(date +%s) - qt_started)) s: $qt_prefix" >&2
    qt_cache_done "$1"
    echo "$qt_prefix"
}

# qt_source_unpack WORK: fetches Debian's qt6-base source package into WORK, checks it,
# unpacks it and applies Debian's patches; sets qt_source_tree to the source tree. Not in a
# command substitution, where a failed check would not stop it.
qt_source_unpack() {
    local work=$1
    mkdir -p "$work/apt/lists/partial" "$work/apt/sources"
    # A private apt configuration with the machine's own archive as a source archive: the
    # machine's lists and sources stay untouched.
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
        >"$work/apt/sources/debian-src.sources"
    local apt_private=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/apt/sources"
        -o "Dir::State::Lists=$work/apt/lists" -o Dir::Etc::Preferences=/dev/null
        -o "Dir::Etc::PreferencesParts=$work/apt/sources")
    # As root, apt would hand the download to its own unprivileged user, who may not enter
    # the cache; the archive's signature and the checksums below are what vouch for the files.
    [ "$(id -u)" -eq 0 ] && apt_private+=(-o APT::Sandbox::User=root)
    echo "Fetching Debian's qt6-base $qt_debian_version source package" >&2
    apt-get "${apt_private[@]}" -qq update >&2
    (cd "$work" && apt-get "${apt_private[@]}" -qq source --download-only "qt6-base=$qt_debian_version" >&2)

    # apt checked the .dsc against the archive's signed index; the archives against the .dsc.
    local dsc
    dsc=$(ls "$work"/qt6-base_*.dsc)
    (cd "$work" && awk '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 }
                        on { print $1 "  " $3 }' "$dsc" | sha256sum --quiet -c -) >&2

    echo "Unpacking and patching" >&2
    local tree=$work/qtbase-everywhere-src-$qt_version patch _
    # shellcheck disable=SC2034 # the caller reads it
    qt_source_tree=$tree
    tar -C "$work" -xf "$work"/qt6-base_*.orig.tar.*
    tar -C "$tree" -xf "$work"/qt6-base_*.debian.tar.*
    while read -r patch _; do
        case $patch in '' | '#'*) continue ;; esac
        patch -d "$tree" -p1 -s <"$tree/debian/patches/$patch"
    done <"$tree/debian/patches/series"
}
