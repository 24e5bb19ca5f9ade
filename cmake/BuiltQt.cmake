# fib_built_qt(VARIABLE SCRIPT DESCRIPTION): the prefix of a Qt the project builds from
# Debian's source, in the cache variable VARIABLE; where it is empty, SCRIPT builds the Qt
# or finds it in its cache and prints the prefix on its last line.
function(fib_built_qt variable script description)
    set(${variable} "" CACHE PATH "${description} (empty: build or find it in the cache)")
    if(NOT ${variable})
        execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/${script}
                        OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE
                        COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX REPLACE ".*\n" "" prefix "${prefix}")
        set(${variable} ${prefix} CACHE PATH "${description}" FORCE)
    endif()
endfunction()
