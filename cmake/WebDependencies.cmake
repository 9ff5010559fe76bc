# Third-party libraries of the WebAssembly build: SDL2, SDL2_ttf (with FreeType) and Bullet as
# scripts/web-deps built them, the header-only ones through the folders it links in; GL, the
# browser's WebGL 2, comes with emscripten. The targets carry the names the desktop build's
# (Dependencies.cmake) have, so no folder's CMakeLists.txt knows which build it is in.
set(prefix ${PALVEX_WEB_PREFIX})
if(NOT EXISTS ${prefix}/lib/libSDL2.a OR NOT EXISTS ${prefix}/lib/libBulletDynamics.a)
  message(FATAL_ERROR "No web libraries in ${prefix}: run scripts/web-deps first")
endif()

function(palvex_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
endfunction()

palvex_web_library(glm::glm INCLUDES ${prefix}/include)
palvex_web_library(nlohmann_json::nlohmann_json INCLUDES ${prefix}/include)
palvex_web_library(Threads::Threads)
palvex_web_library(SDL2::SDL2 INCLUDES ${prefix}/include ${prefix}/include/SDL2 LIBS ${prefix}/lib/libSDL2.a)
palvex_web_library(PkgConfig::SDL2_TTF INCLUDES ${prefix}/include ${prefix}/include/SDL2
  LIBS ${prefix}/lib/libSDL2_ttf.a ${prefix}/lib/libfreetype.a SDL2::SDL2)

add_library(palvex_bullet INTERFACE)
target_include_directories(palvex_bullet SYSTEM INTERFACE ${prefix}/include/bullet)
target_link_libraries(palvex_bullet INTERFACE
  ${prefix}/lib/libBulletDynamics.a ${prefix}/lib/libBulletCollision.a ${prefix}/lib/libLinearMath.a)

add_library(palvex_stb INTERFACE)
target_include_directories(palvex_stb SYSTEM INTERFACE ${prefix}/include/stb)

# The compatibility headers for emscripten's C++ library (web/include) come before its own.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/include)
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
# clang's -Wall has two warnings GCC's lacks, both about code that means what it says: typeid of a
# dereferenced pointer (the dynamic type is the point) and a Start() beside Component's virtual one.
set(PALVEX_QUIET_WARNINGS -Wno-potentially-evaluated-expression -Wno-overloaded-virtual)
