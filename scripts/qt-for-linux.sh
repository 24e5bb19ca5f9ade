#!/usr/bin/env bash
# Builds Qt 6 for Linux x86-64 from Debian's own source package of qtbase, static, for the
# portable program, and prints the installed prefix on its last line.
#
# The prefix lives in a cache outside the source tree, keyed by everything that changes
# what is built: the source version, the configure flags and the compiler. A machine builds it once (about 26 CPU-minutes, 2.6 GB of disk while
# building, a prefix of about 130 MB); a later run finds it in a second.
#
# The build is reproducible: Qt is configured for a fixed prefix and installed through a
# staging folder into the cache, the build's own folders are mapped to fixed names in what
# the compiler writes, and the date it stamps is that of Qt's own latest change log entry.
#
# FIB_QT_LINUX_CACHE overrides the cache folder; FIB_QT_LINUX_JOBS the build's jobs.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib/qt-source.sh
source "$source_dir/scripts/lib/qt-source.sh"

cache_root=${FIB_QT_LINUX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/fibonacci/qt-linux}
jobs=${FIB_QT_LINUX_JOBS:-$(nproc)}
# Where the static Qt believes it lives; its CMake packages are relocatable.
fixed_prefix=/opt/fibonacci/qt-$qt_version

# Only what the program and its tests use: Core, Gui, Widgets, DBus (the screen-reader
# bridge and IBus speak it) and Test; the xcb platform with fontconfig, the AT-SPI bridge,
# the compose and IBus input contexts. The libraries whose sonames stay put across
# distributions come from the system (zlib, libpng, FreeType, fontconfig, libxcb,
# libxkbcommon, libdbus); the others are Qt's own copies. ICU and zstd are left out:
# their sonames change between distributions.
configure_flags=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=ON
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_egl=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_glib=OFF -DFEATURE_gtk3=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_linuxfb=OFF -DFEATURE_vnc=OFF -DFEATURE_eglfs=OFF -DFEATURE_directfb=OFF
    -DFEATURE_libinput=OFF -DFEATURE_evdev=OFF -DFEATURE_tslib=OFF -DFEATURE_mtdev=OFF
    -DFEATURE_xcb=ON -DFEATURE_xcb_xlib=ON -DFEATURE_xkbcommon=ON -DFEATURE_xkbcommon_x11=ON
    -DFEATURE_xcb_sm=OFF
    -DFEATURE_fontconfig=ON -DFEATURE_freetype=ON -DFEATURE_system_freetype=ON
    -DFEATURE_harfbuzz=ON -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_zlib=ON -DFEATURE_system_png=ON
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
    -DFEATURE_dbus=ON -DFEATURE_dbus_linked=ON
    -DFEATURE_accessibility=ON -DFEATURE_accessibility_atspi_bridge=ON
)
# What configure must have switched on; Qt drops some of them with a notice only (the
# screen-reader bridge when the AT-SPI headers are missing).
required_features=(xcb fontconfig xkbcommon_x11 accessibility_atspi_bridge dbus)

key=$({
    echo "$qt_debian_version" "$fixed_prefix"
    echo "SOURCE_DATE_EPOCH from debian/changelog"
    printf '%s\n' "${configure_flags[@]}"
    cc --version | head -1
    c++ --version | head -1
} | sha256sum | cut -c1-16)
cache=$cache_root/$qt_version-$key
qt_cache_open "$cache"
prefix=$qt_prefix work=$qt_work tree=$qt_source_tree

echo "Configuring and building Qt $qt_version for Linux with $jobs jobs" >&2
build=$work/build
map_paths="-ffile-prefix-map=$tree=/usr/src/qtbase-$qt_version -ffile-prefix-map=$build=/usr/src/qtbase-$qt_version-build"
SOURCE_DATE_EPOCH=$("$source_dir/scripts/lib/changelog-epoch.sh" "$tree/debian/changelog")
export SOURCE_DATE_EPOCH
if ! cmake -G Ninja -S "$tree" -B "$build" -Wno-dev \
    -DCMAKE_INSTALL_PREFIX="$fixed_prefix" -DCMAKE_C_FLAGS="$map_paths" -DCMAKE_CXX_FLAGS="$map_paths" \
    "${configure_flags[@]}" >"$work/configure.log" 2>&1; then
    tail -40 "$work/configure.log" >&2
    echo "Configuring Qt for Linux failed: $work/configure.log" >&2
    exit 1
fi
for feature in "${required_features[@]}"; do
    if ! grep -q "^QT_FEATURE_$feature:INTERNAL=ON$" "$build/CMakeCache.txt"; then
        grep -i -B2 -A2 "$feature\|atspi\|accessibility" "$work/configure.log" >&2 || true
        echo "Qt for Linux would be built without the feature $feature: is its -dev package" \
            "installed (scripts/setup.sh portable)? See $work/configure.log" >&2
        exit 1
    fi
done
cmake --build "$build" --parallel "$jobs" >"$work/build.log" 2>&1 ||
    { tail -40 "$work/build.log" >&2; exit 1; }
DESTDIR=$work/stage cmake --install "$build" >"$work/install.log"
mv "$work/stage$fixed_prefix" "$prefix"

qt_cache_close "$cache" Linux
