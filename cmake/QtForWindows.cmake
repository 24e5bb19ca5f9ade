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
# Qt's headers appear in the debug information by the name of their folder, which is the
# builder's cache: the fixed prefix scripts/qt-for-windows.sh configures Qt for instead.
# Given after the source tree's mapping, so that it wins where the cache lies inside the tree.
add_compile_options(-ffile-prefix-map=${FIB_QT_WINDOWS_PREFIX}=/opt/fibonacci/qt-6.4.2-windows)
# A PE file stamps its link time into its headers otherwise.
add_link_options(LINKER:--no-insert-timestamp)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
