# Installs the build into a fresh prefix and checks what a freedesktop system needs there:
# the program, a menu entry that starts it and names its icon and WM class, and the icon.
# cmake -DBUILD_DIR=<build> -DPREFIX=<empty directory> -P InstallLayout.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()

include(GNUInstallDirs)
set(program ${PREFIX}/${CMAKE_INSTALL_BINDIR}/fibonacci)
set(entry ${PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/fibonacci.desktop)
set(icon ${PREFIX}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps/fibonacci.png)

if(NOT EXISTS ${program} OR IS_DIRECTORY ${program})
    message(FATAL_ERROR "no program at ${program}")
endif()
file(STRINGS ${entry} lines)
foreach(expected "[Desktop Entry]" "Type=Application" "Exec=fibonacci" "Icon=fibonacci" "StartupWMClass=fibonacci")
    if(NOT expected IN_LIST lines)
        message(FATAL_ERROR "${entry} lacks the line ${expected}")
    endif()
endforeach()
foreach(key Name Categories)
    set(found ${lines})
    list(FILTER found INCLUDE REGEX "^${key}=.+")
    if(NOT found)
        message(FATAL_ERROR "${entry} has no ${key}")
    endif()
endforeach()

# PNG signature, then the IHDR chunk with width and height as 32-bit big-endian numbers.
file(READ ${icon} header LIMIT 24 HEX)
if(NOT header MATCHES "^89504e470d0a1a0a0000000d4948445200000020" OR NOT header MATCHES "00000020$")
    message(FATAL_ERROR "${icon} is not a 32 by 32 PNG: ${header}")
endif()
file(REMOVE_RECURSE ${PREFIX})
