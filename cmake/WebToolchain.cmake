# Toolchain of the `web` preset: Debian's emscripten, and the libraries scripts/web-deps builds from
# Debian sources into its cache (PALVEX_WEB_PREFIX; the default is the script's).
if(DEFINED ENV{EMSCRIPTEN})
  set(PALVEX_EMSCRIPTEN_ROOT "$ENV{EMSCRIPTEN}")
else()
  set(PALVEX_EMSCRIPTEN_ROOT /usr/share/emscripten)
endif()
include(${PALVEX_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

if(NOT PALVEX_WEB_PREFIX)
  include(${CMAKE_CURRENT_LIST_DIR}/LibraryCache.cmake)
  palvex_library_cache(cache PALVEX_WEB_CACHE palvex-web)
  set(PALVEX_WEB_PREFIX "${cache}/prefix" CACHE PATH "Where scripts/web-deps installed the web libraries")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${PALVEX_WEB_PREFIX})
