# Cross build for 64-bit Windows: the compiler of mingw-w64-x86_64-compiler.cmake, and the
# programs run under Wine where the build or the tests start them.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64-compiler.cmake)

# Tests and test discovery run the programs under Wine: Debian's loader, a prefix of the
# build's own (created on first use), no debug channels, no display. The loader runs with
# its addresses unrandomised: Debian's has no preloader to keep Windows' fixed shared page
# free, and about one start in 3,000 found it taken ("failed to map the shared user data")
# and ended at once with nothing printed.
set(FIB_WINE_LOADER /usr/lib/wine/wine64 CACHE FILEPATH "Wine's 64-bit loader")
set(CMAKE_CROSSCOMPILING_EMULATOR
    env WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
    DISPLAY= setarch x86_64 --addr-no-randomize ${FIB_WINE_LOADER})
