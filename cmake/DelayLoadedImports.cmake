# fib_delay_load(TARGET DLL...): TARGET links delay-import libraries for the DLLs named
# (without .dll) in place of MinGW's plain import libraries, so that a DLL is loaded at the
# first call into it and not by the loader before the program runs. They are found first
# because their folder comes first on the library path: libraries that name the DLLs (Qt's,
# say) link them too.
function(fib_delay_load target)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/delay-imports)
    # The folder is searched first whatever it holds: one left from a longer list would
    # still delay-load a DLL that the list no longer names.
    file(GLOB present ${folder}/lib*.a)
    foreach(library IN LISTS present)
        get_filename_component(name ${library} NAME_WE)
        string(REGEX REPLACE "^lib" "" name ${name})
        if(NOT name IN_LIST ARGN)
            file(REMOVE ${library} ${library}.def)
        endif()
    endforeach()
    set(libraries "")
    foreach(dll IN LISTS ARGN)
        find_library(FIB_IMPORT_LIBRARY_${dll} NAMES ${dll} NO_CACHE REQUIRED)
        set(library ${folder}/lib${dll}.a)
        add_custom_command(
            OUTPUT ${library}
            COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DDLLTOOL=${CMAKE_DLLTOOL}
                    -DIMPORT_LIBRARY=${FIB_IMPORT_LIBRARY_${dll}} -DDLL=${dll}.dll
                    -DOUTPUT=${library} -P ${PROJECT_SOURCE_DIR}/cmake/DelayImportLibrary.cmake
            DEPENDS ${FIB_IMPORT_LIBRARY_${dll}} ${PROJECT_SOURCE_DIR}/cmake/DelayImportLibrary.cmake
            COMMENT "Delay-import library for ${dll}.dll")
        list(APPEND libraries ${library})
    endforeach()
    add_custom_target(${target}_delay_imports DEPENDS ${libraries})
    add_dependencies(${target} ${target}_delay_imports)
    # Named relative to where the link runs: ld orders the import tables by the path of the
    # library each came from, and an absolute path would sort the build tree's libraries
    # before or after the system's (/usr) by where the tree happens to lie.
    if(CMAKE_GENERATOR MATCHES "Ninja")
        file(RELATIVE_PATH from_link ${CMAKE_BINARY_DIR} ${folder})
    else()
        file(RELATIVE_PATH from_link ${CMAKE_CURRENT_BINARY_DIR} ${folder})
    endif()
    target_link_options(${target} BEFORE PRIVATE -L${from_link})
    target_link_libraries(${target} PRIVATE ${ARGN})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${libraries})
endfunction()
