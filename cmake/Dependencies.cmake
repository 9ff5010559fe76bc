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

# FreeType, SDL2_ttf and Bullet are linked into the programs, static, from what scripts/desktop-deps
# built from their Debian sources (PALVEX_DESKTOP_PREFIX): as shared objects they and what they
# pull in (HarfBuzz, GLib, PNG, ... and a second copy of the C++ library's symbol lookups) were
# mapped and relocated at every start. Without that folder (a build that did not run the script)
# the Debian packages' shared libraries are linked instead; installed packages always name those.
include(${CMAKE_CURRENT_LIST_DIR}/LibraryCache.cmake)
palvex_library_cache(desktop_cache PALVEX_DESKTOP_CACHE palvex-desktop)
set(PALVEX_DESKTOP_PREFIX "${desktop_cache}/prefix" CACHE PATH "Where scripts/desktop-deps installed the static libraries")
set(static_libraries libSDL2_ttf.a libfreetype.a libBulletDynamics.a libBulletCollision.a libLinearMath.a)
set(PALVEX_STATIC_LIBRARIES ON)
foreach(library ${static_libraries})
  if(NOT EXISTS ${PALVEX_DESKTOP_PREFIX}/lib/${library})
    set(PALVEX_STATIC_LIBRARIES OFF)
  endif()
endforeach()
if(NOT PALVEX_STATIC_LIBRARIES)
  message(STATUS "No static libraries in ${PALVEX_DESKTOP_PREFIX} (scripts/desktop-deps): linking the shared ones")
endif()

if(PALVEX_STATIC_LIBRARIES)
  set(lib ${PALVEX_DESKTOP_PREFIX}/lib)
  add_library(PkgConfig::SDL2_TTF INTERFACE IMPORTED GLOBAL)
  set_target_properties(PkgConfig::SDL2_TTF PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${PALVEX_DESKTOP_PREFIX}/include
    INTERFACE_LINK_LIBRARIES "${lib}/libSDL2_ttf.a;${lib}/libfreetype.a;SDL2::SDL2")
else()
  pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
  # Its -D_REENTRANT does nothing under g++, which defines _GNU_SOURCE; left in, it would give the
  # canvas and everything above it other flags than the rest and keep them from sharing
  # precompiled headers.
  get_target_property(sdl2_ttf_options PkgConfig::SDL2_TTF INTERFACE_COMPILE_OPTIONS)
  list(REMOVE_ITEM sdl2_ttf_options -D_REENTRANT)
  set_property(TARGET PkgConfig::SDL2_TTF PROPERTY INTERFACE_COMPILE_OPTIONS ${sdl2_ttf_options})
endif()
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

# Bullet's CMake config exposes variables, not targets; wrap them once. Installed, the wrapper names
# the Debian package's shared libraries.
add_library(palvex_bullet INTERFACE)
set(bullet_libraries BulletDynamics BulletCollision LinearMath)
if(PALVEX_STATIC_LIBRARIES)
  target_include_directories(palvex_bullet SYSTEM INTERFACE $<BUILD_INTERFACE:${PALVEX_DESKTOP_PREFIX}/include/bullet>
                             $<INSTALL_INTERFACE:${BULLET_INCLUDE_DIRS}>)
  foreach(library ${bullet_libraries})
    target_link_libraries(palvex_bullet INTERFACE $<BUILD_INTERFACE:${PALVEX_DESKTOP_PREFIX}/lib/lib${library}.a>
                          $<INSTALL_INTERFACE:${library}>)
  endforeach()
else()
  target_include_directories(palvex_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
  target_link_libraries(palvex_bullet INTERFACE ${bullet_libraries})
endif()
target_link_directories(palvex_bullet INTERFACE ${BULLET_LIBRARY_DIRS})

add_library(palvex_stb INTERFACE)
target_include_directories(palvex_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
