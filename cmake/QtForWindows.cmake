# Qt for the cross build for Windows: the static Qt that scripts/qt-for-windows.sh builds
# from Debian's source (once per machine, into a cache outside the tree), found through
# the cross build's find root, with the host's own moc, rcc and uic.
set(FIB_QT_WINDOWS_PREFIX "" CACHE PATH "Qt for Windows (empty: build or find it in the cache)")
if(NOT FIB_QT_WINDOWS_PREFIX)
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/qt-for-windows.sh
                    OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE ".*\n" "" prefix "${prefix}")
    set(FIB_QT_WINDOWS_PREFIX ${prefix} CACHE PATH "" FORCE)
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${FIB_QT_WINDOWS_PREFIX})
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
