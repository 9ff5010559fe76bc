# Installs the build in BUILD_DIR into WORK_DIR/prefix, builds the game in EXAMPLE_DIR against it
# (in WORK_DIR/outside_game) and runs it headless; any step that fails fails the test with its output.

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}")
  endif()
  message(STATUS "${what}: ok\n${out}")
endfunction()

set(prefix ${WORK_DIR}/prefix)
set(build ${WORK_DIR}/outside_game)
# A fresh prefix each time, so a file the rules no longer install cannot make the build pass.
file(REMOVE_RECURSE ${prefix})
run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
run("configuring the outside game" ${CMAKE_COMMAND} -S ${EXAMPLE_DIR} -B ${build} -G ${GENERATOR}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}"
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
run("building the outside game" ${CMAKE_COMMAND} --build ${build})
file(REMOVE_RECURSE ${WORK_DIR}/data)
run("running the outside game" ${build}/outside_game --assets ${EXAMPLE_DIR}/assets --frames 300 --data-dir ${WORK_DIR}/data)
