# Small helpers so that each folder's CMakeLists.txt stays a few lines long.

# Warnings for our own code; errors in the project's own presets (PALVEX_WERROR), warnings in any
# other build (a packager's compiler may warn where ours does not). PALVEX_QUIET_WARNINGS lists what
# a build's compiler warns about beyond the desktop's where the code means it (the web build's,
# WebDependencies.cmake).
option(PALVEX_WERROR "Treat warnings in our own code as errors" OFF)
function(palvex_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<BOOL:${PALVEX_WERROR}>:-Werror>
                         ${PALVEX_QUIET_WARNINGS})
endfunction()

# Our headers: from src/ when building, from include/palvex once installed (cmake/Install.cmake).
set(PALVEX_INCLUDE_DIRS $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src> $<INSTALL_INTERFACE:include/palvex>)

# Platform implementations sit side by side, one file each: a file ending in _web.cpp is the
# browser's (the emscripten build), one ending in _desktop.cpp the desktop's. Each build keeps its own.
macro(palvex_platform_sources sources_var)
  if(EMSCRIPTEN)
    list(FILTER ${sources_var} EXCLUDE REGEX "_desktop\\.cpp$")
  else()
    list(FILTER ${sources_var} EXCLUDE REGEX "_web\\.cpp$")
  endif()
endmacro()

# palvex_library(NAME name DEPS ... [COMPILE_ALONE file.cpp ...]): a static library from every .cpp
# in the calling folder. COMPILE_ALONE names files kept out of the batches (BuildSpeed.cmake).
function(palvex_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;COMPILE_ALONE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  palvex_platform_sources(sources)
  if(NOT sources)
    # A folder of headers only.
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${PALVEX_INCLUDE_DIRS})
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS})
    return()
  endif()
  palvex_batched(${ARG_NAME} sources ${ARG_COMPILE_ALONE})
  add_library(${ARG_NAME} STATIC ${sources})
  target_include_directories(${ARG_NAME} PUBLIC ${PALVEX_INCLUDE_DIRS})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  palvex_warnings(${ARG_NAME})
  palvex_precompiled(${ARG_NAME} lib)
  set_property(GLOBAL APPEND PROPERTY PALVEX_LIBRARIES ${ARG_NAME})
endfunction()

# Components and settings assets register themselves from static initialisers in their own .cpp
# files, which nothing else may refer to; a plain static link would drop those files. So every
# program takes all of each of our libraries it depends on, once, ahead of its own objects (a
# library named twice inside --whole-archive would be defined twice). Called once, at the end of
# the top-level CMakeLists.txt, when every target exists.
function(palvex_link_libraries_whole)
  get_property(ours GLOBAL PROPERTY PALVEX_LIBRARIES)
  set(dirs ${PROJECT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(NOT type STREQUAL "EXECUTABLE")
        continue()
      endif()
      # Every target this program reaches through its link libraries.
      get_target_property(pending ${target} LINK_LIBRARIES)
      set(seen "")
      set(whole "")
      while(pending)
        list(POP_FRONT pending item)
        if(NOT TARGET ${item} OR item IN_LIST seen)
          continue()
        endif()
        list(APPEND seen ${item})
        if(item IN_LIST ours)
          list(APPEND whole "$<TARGET_FILE:${item}>")
        endif()
        get_target_property(more ${item} INTERFACE_LINK_LIBRARIES)
        if(more)
          list(APPEND pending ${more})
        endif()
      endwhile()
      if(whole)
        target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${whole} "LINKER:--no-whole-archive")
      endif()
    endforeach()
  endwhile()
endfunction()

# add_palvex_test(NAME name SOURCES ... DEPS ...): one GoogleTest executable registered with ctest.
# Tests run in the build folder: they find the content through ContentFolder() (tests/common), never
# through their working directory.
function(add_palvex_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} palvex_test_common GTest::gtest GTest::gmock GTest::gtest_main)
  palvex_warnings(${ARG_NAME})
  palvex_precompiled(${ARG_NAME} test)
  gtest_discover_tests(${ARG_NAME} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endfunction()

# palvex_folder_tests(NAME name DEPS ...): one test executable from every .cpp in the calling folder.
function(palvex_folder_tests)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${ARG_NAME}: no test sources yet")
    return()
  endif()
  add_palvex_test(NAME ${ARG_NAME} SOURCES ${sources} DEPS ${ARG_DEPS})
endfunction()

# palvex_display_test(NAME name COMMAND program [args...]): a test that needs a display (a GL
# window), run under a virtual one (Debian's xvfb-run) when there is one, from the repository root.
function(palvex_display_test)
  cmake_parse_arguments(ARG "" "NAME" "COMMAND" ${ARGN})
  find_program(PALVEX_XVFB_RUN xvfb-run)
  set(display)
  if(PALVEX_XVFB_RUN)
    set(display ${PALVEX_XVFB_RUN} -a -s "-screen 0 320x240x24")
  endif()
  add_test(NAME ${ARG_NAME} COMMAND ${display} ${ARG_COMMAND} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  # One at a time: two xvfb-run -a started together can pick the same free display number.
  set_tests_properties(${ARG_NAME} PROPERTIES RESOURCE_LOCK virtual_display)
endfunction()

# palvex_benchmark(NAME name SOURCES ... DEPS ...): a Google Benchmark program.
function(palvex_benchmark)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  palvex_warnings(${ARG_NAME})
  palvex_precompiled(${ARG_NAME} lib)
endfunction()

# Adds every listed sub-folder that has a CMakeLists.txt (folders appear as their work lands).
function(palvex_add_folders)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
