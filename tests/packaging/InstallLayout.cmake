# Installs the build into a fresh prefix and checks what a freedesktop system needs there:
# the program, a menu entry that starts it and names its icon and WM class, the icon at
# every size a theme looks for (each PNG as large as its directory says), the metadata and
# the manual page.
# cmake -DBUILD_DIR=<build> -DPREFIX=<empty directory> -DAPP_ID=<desktop id> -P InstallLayout.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()

include(GNUInstallDirs)
set(program ${PREFIX}/${CMAKE_INSTALL_BINDIR}/fibonacci)
set(entry ${PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/${APP_ID}.desktop)
set(icons ${PREFIX}/${CMAKE_INSTALL_DATADIR}/icons/hicolor)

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
foreach(size 16 24 32 48 64 128 256)
    set(icon ${icons}/${size}x${size}/apps/fibonacci.png)
    if(NOT EXISTS ${icon})
        message(FATAL_ERROR "no ${size} by ${size} icon at ${icon}")
    endif()
    file(READ ${icon} header LIMIT 24 HEX)
    math(EXPR side "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REPLACE "0x" "" side ${side})
    string(LENGTH ${side} digits)
    math(EXPR padding "8 - ${digits}")
    string(REPEAT "0" ${padding} zeros)
    set(side ${zeros}${side})
    if(NOT header STREQUAL "89504e470d0a1a0a0000000d49484452${side}${side}")
        message(FATAL_ERROR "${icon} is not a ${size} by ${size} PNG: ${header}")
    endif()
endforeach()

file(READ ${icons}/scalable/apps/fibonacci.svg svg LIMIT 512)
if(NOT svg MATCHES "<svg[^>]* viewBox=\"0 0 32 32\"")
    message(FATAL_ERROR "the scalable icon is not an SVG on the 32 by 32 grid: ${svg}")
endif()

file(READ ${PREFIX}/${CMAKE_INSTALL_DATADIR}/metainfo/${APP_ID}.metainfo.xml metainfo)
foreach(expected "<id>${APP_ID}</id>" "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>")
    string(FIND "${metainfo}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the metainfo lacks ${expected}")
    endif()
endforeach()

foreach(file ${CMAKE_INSTALL_MANDIR}/man1/fibonacci.1.gz ${CMAKE_INSTALL_DATADIR}/doc/fibonacci/copyright
             ${CMAKE_INSTALL_DATADIR}/doc/fibonacci/changelog.gz)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "nothing installed at ${file}")
    endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
