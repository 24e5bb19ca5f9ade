# Cross build for 64-bit Windows: the compiler of mingw-w64-x86_64-compiler.cmake, and the
# programs run under Wine where the build or the tests start them.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64-compiler.cmake)

# Tests, test discovery and the build's own tools run the programs under Wine
# (cmake/wine.sh): a prefix of the build's own (created on first use), no display.
set(CMAKE_CROSSCOMPILING_EMULATOR
    env WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix DISPLAY= ${CMAKE_CURRENT_LIST_DIR}/wine.sh)
