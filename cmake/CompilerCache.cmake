# A compiler cache where the machine has one (ccache, in its folder under ~/.cache): a
# file compiled before, in this clone or in another, costs a lookup. Paths under the source
# tree count relative to it and the working directory not at all, since the objects name no
# folder of the builder's.
find_program(FIB_CCACHE ccache)
mark_as_advanced(FIB_CCACHE)
if(FIB_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
        ${FIB_CCACHE})
endif()
