#!/usr/bin/env bash
# Builds Qt 6 for 64-bit Windows from Debian's own source package of qtbase, static, with
# Debian's MinGW-w64 (POSIX threads) and the host tools of qt6-base-dev-tools, and prints
# the installed prefix on its last line.
#
# The prefix lives in a cache outside the source tree, keyed by everything that changes
# what is built: the source version, the host tools' version, the configure flags, the
# toolchain file and the compiler. A machine builds it once (about 38 CPU-minutes, 2.5 GB
# of disk while building, a prefix of about 100 MB); a later run finds it in a second.
# A lock lets two callers build it only once; the marker file is written last, so an
# interrupted build is started again rather than taken for done.
#
# Built the same on every machine, so that a program linking it is too: Qt is configured
# for a fixed prefix and installed into the cache through a staging folder (a static Qt
# keeps its configured prefix in the program), the build's folders are mapped away from
# what __FILE__ and the debug information name, and SOURCE_DATE_EPOCH, the date of the
# source package's change log, stands in for the clock (the MIME database's gzip header).
#
# FIB_QT_WINDOWS_CACHE overrides the cache folder; FIB_QT_WINDOWS_JOBS the build's jobs.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib/qt-source.sh
source "$source_dir/scripts/lib/qt-source.sh"

toolchain=$source_dir/cmake/mingw-w64-x86_64-compiler.cmake
# Nothing is ever installed here: only the programs that link Qt name it.
fixed_prefix=/opt/fibonacci/qt-$qt_version-windows
cache_root=${FIB_QT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/fibonacci/qt-windows}
jobs=${FIB_QT_WINDOWS_JOBS:-$(nproc)}

# Only what the program and its tests use: Core, Gui, Widgets and Test, the windows
# platform plugin (offscreen and minimal come along). Every library Qt bundles is built
# from its own copy, so that a MinGW package installed on the machine cannot slip in.
configure_flags=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no
    -DFEATURE_vulkan=OFF -DFEATURE_jpeg=OFF
    # The windows plugin needs <wintab.h> from the 3rd-party folder Debian removes.
    -DFEATURE_tabletevent=OFF
    # Without Direct2D, Gui leaves out the DirectWrite font database the plugin would call.
    -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
    -DFEATURE_testlib=ON -DFEATURE_accessibility=ON
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_jpeg=OFF
)

host_tools_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
if [ "${host_tools_version}" != "${qt_debian_version}" ]; then
    echo "qt6-base-dev-tools is ${host_tools_version}; Qt for Windows needs ${qt_debian_version}" >&2
    exit 1
fi
key=$({
    echo "$qt_debian_version" "$host_tools_version"
    printf '%s\n' "${configure_flags[@]}"
    echo "prefix $fixed_prefix; build folders mapped to .; SOURCE_DATE_EPOCH from debian/changelog"
    cat "$toolchain"
    x86_64-w64-mingw32-g++-posix --version | head -1
} | sha256sum | cut -c1-16)
cache=$cache_root/$qt_version-$key
qt_cache_open "$cache"
prefix=$qt_prefix work=$qt_work tree=$qt_source_tree

SOURCE_DATE_EPOCH=$("$source_dir/scripts/lib/changelog-epoch.sh" "$tree/debian/changelog")
export SOURCE_DATE_EPOCH
echo "Configuring and building Qt $qt_version for Windows with $jobs jobs" >&2
reproducible_flags="-ffile-prefix-map=$work=."
cmake -G Ninja -S "$tree" -B "$work/build" -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_C_FLAGS="$reproducible_flags" -DCMAKE_CXX_FLAGS="$reproducible_flags" \
    -DCMAKE_INSTALL_PREFIX="$fixed_prefix" "${configure_flags[@]}" >"$work/configure.log"
cmake --build "$work/build" --parallel "$jobs" >"$work/build.log"
DESTDIR=$work/stage cmake --install "$work/build" >"$work/install.log"
mv "$work/stage$fixed_prefix" "$prefix"

qt_cache_close "$cache" Windows
