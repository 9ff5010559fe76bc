# Small helpers so that each folder's CMakeLists.txt stays a few lines long.

# Warnings for our own code, as errors.
function(palvex_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()

# palvex_library(NAME name DEPS ...): a static library from every .cpp in the calling folder.
function(palvex_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${ARG_NAME} STATIC ${sources})
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  palvex_warnings(${ARG_NAME})
endfunction()

# add_palvex_test(NAME name SOURCES ... DEPS ...): one GoogleTest executable registered with ctest.
# Tests run with the repository root as working directory, so "assets/..." paths resolve.
function(add_palvex_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} palvex_test_common GTest::gtest GTest::gmock GTest::gtest_main)
  palvex_warnings(${ARG_NAME})
  gtest_discover_tests(${ARG_NAME} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()

# palvex_folder_tests(NAME name DEPS ...): one test executable from every .cpp in the calling folder.
function(palvex_folder_tests)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_palvex_test(NAME ${ARG_NAME} SOURCES ${sources} DEPS ${ARG_DEPS})
endfunction()

# palvex_benchmark(NAME name SOURCES ... DEPS ...): a Google Benchmark program.
function(palvex_benchmark)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  palvex_warnings(${ARG_NAME})
endfunction()

# Adds every listed sub-folder that has a CMakeLists.txt (folders appear as their work lands).
function(palvex_add_folders)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
