# palvex_library_cache(out environment folder): the cache folder a scripts/*-deps script builds its
# libraries into: $ENV{<environment>}, else $XDG_CACHE_HOME/<folder>, else ~/.cache/<folder>.
# Included by the web toolchain (before the project starts) and by Dependencies.cmake.
function(palvex_library_cache out environment folder)
  if(DEFINED ENV{${environment}})
    set(${out} "$ENV{${environment}}" PARENT_SCOPE)
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(${out} "$ENV{XDG_CACHE_HOME}/${folder}" PARENT_SCOPE)
  else()
    set(${out} "$ENV{HOME}/.cache/${folder}" PARENT_SCOPE)
  endif()
endfunction()
