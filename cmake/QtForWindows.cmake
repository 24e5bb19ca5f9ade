# Qt for the cross build for Windows: the static Qt that scripts/qt-for-windows.sh builds
# from Debian's source (once per machine, into a cache outside the tree), found through
# the cross build's find root, with the host's own moc, rcc and uic.
include(${CMAKE_CURRENT_LIST_DIR}/BuiltQt.cmake)
fib_built_qt(FIB_QT_WINDOWS_PREFIX qt-for-windows.sh "Qt for Windows")
list(APPEND CMAKE_FIND_ROOT_PATH ${FIB_QT_WINDOWS_PREFIX})
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
