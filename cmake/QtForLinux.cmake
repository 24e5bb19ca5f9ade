# Qt for the portable program: the static Qt that scripts/qt-for-linux.sh builds from
# Debian's source (once per machine, into a cache outside the tree).
include(${CMAKE_CURRENT_LIST_DIR}/BuiltQt.cmake)
fib_built_qt(FIB_QT_LINUX_PREFIX qt-for-linux.sh "Static Qt for Linux")
list(PREPEND CMAKE_PREFIX_PATH ${FIB_QT_LINUX_PREFIX})

# The X libraries only Qt pulls in on Debian, which a desktop without Qt may lack: linked
# from Debian's static archives, which Qt's own search for them then finds first.
# libxkbcommon-x11 has none: it goes beside the program (packaging/portable).
set(FIB_LIBRARY_DIR /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
set(components ICCCM IMAGE KEYSYMS RENDERUTIL UTIL)
set(libraries xcb-icccm xcb-image xcb-keysyms xcb-render-util xcb-util)
foreach(component library IN ZIP_LISTS components libraries)
    set(archive ${FIB_LIBRARY_DIR}/lib${library}.a)
    if(NOT EXISTS ${archive})
        message(FATAL_ERROR "${archive} is missing: scripts/setup.sh portable installs it")
    endif()
    set(XCB_${component}_LIBRARY ${archive} CACHE FILEPATH "Static ${library} for the portable program")
endforeach()

# After find_package(Qt6): what the static archives need in turn, after them on the link
# line (a shared library would have named it itself).
macro(fib_link_static_x_libraries)
    find_package(XCB REQUIRED COMPONENTS UTIL SHM RENDER XCB)
    set_property(TARGET XCB::IMAGE APPEND PROPERTY INTERFACE_LINK_LIBRARIES XCB::UTIL XCB::SHM XCB::XCB)
    set_property(TARGET XCB::RENDERUTIL APPEND PROPERTY INTERFACE_LINK_LIBRARIES XCB::RENDER XCB::XCB)
    set_property(TARGET XCB::ICCCM XCB::KEYSYMS XCB::UTIL APPEND PROPERTY INTERFACE_LINK_LIBRARIES XCB::XCB)
endmacro()

# A program linked as the portable one is: a static Qt links the compose and IBus input
# contexts only when asked (without them, no compose key and no input method), and the X
# libraries that have no static archive are looked for beside the program first.
function(fib_link_as_portable_program target)
    qt_import_plugins(${target} INCLUDE
        Qt6::QComposePlatformInputContextPlugin Qt6::QIbusPlatformInputContextPlugin)
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
endfunction()
