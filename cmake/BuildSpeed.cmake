# Build speed: the compiler cache, the faster linker, precompiled headers and batched compiles. None
# of them changes what is built or the warnings our code is compiled with; each but the cache can be
# turned off on the command line (-DPALVEX_FAST_LINKER=OFF, -DPALVEX_PCH=OFF,
# -DPALVEX_BATCHES=OFF). Included from the top-level CMakeLists.txt before any target, after
# PalvexHelpers.cmake (it uses palvex_warnings); the helpers there apply it to each target.

include(CheckLinkerFlag)

option(PALVEX_FAST_LINKER "Link with mold when it is installed" ON)
option(PALVEX_PCH "Precompile the common standard and third-party headers" ON)
option(PALVEX_BATCHES "Compile each library's files in batches" ON)
set(PALVEX_BATCH_SIZE 8 CACHE STRING "Files per batch")

# ccache caches nothing compiled with a precompiled header unless it may ignore the header's
# #defines and time macros (none of our files uses __DATE__ or __TIME__).
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(launcher ${CCACHE_PROGRAM})
  if(PALVEX_PCH)
    set(launcher env CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE_PROGRAM})
  endif()
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
endif()

# mold links our test programs, each with every library inside --whole-archive, several times
# faster than the default linker. Used when installed (scripts/packages.txt lists it).
if(PALVEX_FAST_LINKER AND NOT EMSCRIPTEN)
  check_linker_flag(CXX -fuse-ld=mold PALVEX_HAVE_MOLD)
  if(PALVEX_HAVE_MOLD)
    add_link_options(-fuse-ld=mold)
  endif()
endif()

# Precompiled headers: the standard and third-party headers most of our files include, parsed once
# per build instead of once per file. Two sets, each built once by a small target of its own and
# reused by every library and benchmark (palvex_pch_lib) or every test (palvex_pch_test, which
# adds the test framework). Only headers we do not write go in, so editing our own headers never
# rebuilds them. A set is reusable only by targets compiled with the same flags and definitions;
# GCC checks that (-Winvalid-pch).
set(PALVEX_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <fstream> <functional> <map>
  <memory> <optional> <stdexcept> <string> <string_view> <typeindex> <unordered_map> <utility>
  <variant> <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)

if(PALVEX_PCH)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch/pch.cpp CONTENT "// Builds the precompiled headers.\n")
  add_library(palvex_pch_lib OBJECT ${CMAKE_BINARY_DIR}/pch/pch.cpp)
  target_link_libraries(palvex_pch_lib PRIVATE glm::glm nlohmann_json::nlohmann_json)
  target_precompile_headers(palvex_pch_lib PRIVATE ${PALVEX_PCH_HEADERS})
  palvex_warnings(palvex_pch_lib)
  if(PALVEX_BUILD_TESTS)
    add_library(palvex_pch_test OBJECT ${CMAKE_BINARY_DIR}/pch/pch.cpp)
    target_link_libraries(palvex_pch_test PRIVATE glm::glm nlohmann_json::nlohmann_json GTest::gmock)
    target_precompile_headers(palvex_pch_test PRIVATE ${PALVEX_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
    palvex_warnings(palvex_pch_test)
  endif()
endif()

# palvex_precompiled(target lib|test): the target reuses that set of precompiled headers.
function(palvex_precompiled target set)
  if(PALVEX_PCH)
    target_precompile_headers(${target} REUSE_FROM palvex_pch_${set})
  endif()
endfunction()

# Batched compiles: a library compiles its files in batches, each batch one translation unit that
# includes its files, so the headers a batch shares are parsed once. Libraries only: test files reuse
# short fixture names in their anonymous namespaces, which would clash within a batch. A library file
# that cannot share a batch (a file-local name another file of the library also uses; a coroutine
# over a file-local type, which GCC's -Wsubobject-linkage rejects once the file is included by
# another) is named in palvex_library's COMPILE_ALONE. A batch names its files by paths relative to
# itself, so the compiler cache serves other checkouts too.
# palvex_batched(name sources_var [alone.cpp ...]): replaces the files in the list `sources_var` with
# batches of them, but the files named.
function(palvex_batched name sources_var)
  if(NOT PALVEX_BATCHES)
    return()
  endif()
  set(kept)
  set(batched)
  foreach(source IN LISTS ${sources_var})
    get_filename_component(file ${source} NAME)
    if(file IN_LIST ARGN)
      list(APPEND kept ${source})
    else()
      list(APPEND batched ${source})
    endif()
  endforeach()
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${name}_batches)
  list(LENGTH batched count)
  set(start 0)
  while(start LESS count)
    list(SUBLIST batched ${start} ${PALVEX_BATCH_SIZE} group)
    set(content "// The files of one batch of ${name}, compiled as one translation unit (BuildSpeed.cmake).\n")
    foreach(source IN LISTS group)
      file(RELATIVE_PATH relative ${folder} ${source})
      string(APPEND content "#include \"${relative}\"\n")
    endforeach()
    math(EXPR number "${start} / ${PALVEX_BATCH_SIZE}")
    file(CONFIGURE OUTPUT ${folder}/batch${number}.cpp CONTENT "${content}" @ONLY)
    list(APPEND kept ${folder}/batch${number}.cpp)
    math(EXPR start "${start} + ${PALVEX_BATCH_SIZE}")
  endwhile()
  set(${sources_var} ${kept} PARENT_SCOPE)
endfunction()
