# A compiler cache where the machine has one (ccache, its cache under ~/.cache): a file
# compiled before with the same command, in a tree at the same path, costs a lookup. The
# compiler gets the command as it stands: with ccache's base_dir the paths it is given would
# be relative, and the debug information would differ from a build without the cache.
find_program(FIB_CCACHE ccache)
mark_as_advanced(FIB_CCACHE)
if(FIB_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${FIB_CCACHE})
endif()
