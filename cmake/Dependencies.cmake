# Third-party libraries, all from Debian packages (scripts/packages.txt); the WebAssembly build
# takes its own (WebDependencies.cmake).
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
# Its -D_REENTRANT does nothing under g++, which defines _GNU_SOURCE; left in, it would give the
# canvas and everything above it other flags than the rest and keep them from sharing
# precompiled headers.
get_target_property(sdl2_ttf_options PkgConfig::SDL2_TTF INTERFACE_COMPILE_OPTIONS)
list(REMOVE_ITEM sdl2_ttf_options -D_REENTRANT)
set_property(TARGET PkgConfig::SDL2_TTF PROPERTY INTERFACE_COMPILE_OPTIONS ${sdl2_ttf_options})
find_package(OpenGL REQUIRED)
find_package(Bullet REQUIRED)
find_package(CURL REQUIRED)
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
if(PALVEX_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(PALVEX_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Bullet's CMake config exposes variables, not targets; wrap them once.
add_library(palvex_bullet INTERFACE)
target_include_directories(palvex_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(palvex_bullet INTERFACE BulletDynamics BulletCollision LinearMath)
target_link_directories(palvex_bullet INTERFACE ${BULLET_LIBRARY_DIRS})

add_library(palvex_stb INTERFACE)
target_include_directories(palvex_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
