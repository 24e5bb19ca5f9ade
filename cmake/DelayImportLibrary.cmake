# Script (cmake -P): a delay-import library for the DLL that a MinGW import library names.
# The import library's functions are listed from its symbols (each has a thunk and an
# __imp_ pointer; data exports have no thunk and cannot be delay-loaded), and dlltool -y
# makes the library, whose calls load the DLL at their first use.
#   -DNM=... -DDLLTOOL=... -DIMPORT_LIBRARY=libx.a -DDLL=x.dll -DOUTPUT=libx.a
cmake_minimum_required(VERSION 3.25)
foreach(variable NM DLLTOOL IMPORT_LIBRARY DLL OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "DelayImportLibrary.cmake needs -D${variable}=...")
    endif()
endforeach()
execute_process(COMMAND ${NM} --defined-only ${IMPORT_LIBRARY}
                OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(thunks "")
set(pointers "")
foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9a-f]+ T ([A-Za-z_][A-Za-z0-9_@]*)$")
        list(APPEND thunks ${CMAKE_MATCH_1})
    elseif(line MATCHES "^[0-9a-f]+ I __imp_([A-Za-z_][A-Za-z0-9_@]*)$")
        list(APPEND pointers ${CMAKE_MATCH_1})
    endif()
endforeach()
set(functions "")
foreach(name IN LISTS thunks)
    if(name IN_LIST pointers)
        list(APPEND functions ${name})
    endif()
endforeach()
if(NOT functions)
    message(FATAL_ERROR "No functions found in ${IMPORT_LIBRARY}")
endif()
list(REMOVE_DUPLICATES functions)
list(SORT functions)
list(JOIN functions "\n" exports)
set(definitions ${OUTPUT}.def)
file(WRITE ${definitions} "LIBRARY ${DLL}\nEXPORTS\n${exports}\n")
file(REMOVE ${OUTPUT})
# Run in the output's folder: dlltool names the library's symbols after the path it is
# given, and a build's own path has no business in the program.
get_filename_component(folder ${OUTPUT} DIRECTORY)
get_filename_component(name ${OUTPUT} NAME)
execute_process(COMMAND ${DLLTOOL} --input-def ${name}.def --dllname ${DLL} --output-delaylib ${name}
                WORKING_DIRECTORY ${folder}
                COMMAND_ERROR_IS_FATAL ANY)
