# Build speed: the compiler cache and the faster linker. Neither changes what is built or how our
# code is compiled; the linker can be turned off on the command line (-DPALVEX_FAST_LINKER=OFF).
# Included from the top-level CMakeLists.txt before any target, after PalvexHelpers.cmake.

include(CheckLinkerFlag)

option(PALVEX_FAST_LINKER "Link with mold when it is installed" ON)

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

# mold links our test programs, each with every library inside --whole-archive, several times
# faster than the default linker. Used when installed (scripts/packages.txt lists it).
if(PALVEX_FAST_LINKER)
  check_linker_flag(CXX -fuse-ld=mold PALVEX_HAVE_MOLD)
  if(PALVEX_HAVE_MOLD)
    add_link_options(-fuse-ld=mold)
  endif()
endif()
