# Qt for the cross build for Windows: the static Qt that scripts/qt-for-windows.sh builds
# from Debian's source (once per machine, into a cache outside the tree), found through
# the cross build's find root, with the host's own moc, rcc and uic.
include(${CMAKE_CURRENT_LIST_DIR}/BuiltQt.cmake)
fib_built_qt(FIB_QT_WINDOWS_PREFIX qt-for-windows.sh "Qt for Windows")
list(APPEND CMAKE_FIND_ROOT_PATH ${FIB_QT_WINDOWS_PREFIX})
# Qt's headers appear in the debug information by the name of their folder, which is the
# builder's cache: the fixed prefix scripts/qt-for-windows.sh configures Qt for instead.
# Given after the source tree's mapping, so that it wins where the cache lies inside the tree.
add_compile_options(-ffile-prefix-map=${FIB_QT_WINDOWS_PREFIX}=/opt/fibonacci/qt-6.4.2-windows)
# A PE file stamps its link time into its headers otherwise.
add_link_options(LINKER:--no-insert-timestamp)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
