# Install and export rules: `cmake --install` puts the platform, the common game modules and the
# tech-art library (with the profile and the shared helpers they use) under the prefix: static
# libraries in lib/, headers in include/palvex (as under src/), and a CMake package in
# lib/cmake/Palvex, so that another game writes
#   find_package(Palvex REQUIRED COMPONENTS Platform Shop Quests RateUs InputMovement TechArt)
#   target_link_libraries(game PRIVATE Palvex::Platform Palvex::TechArt)
# Each component is an interface target, made by the package's config file, that links its
# libraries whole: their components and settings assets register themselves from static
# initialisers (see palvex_link_libraries_whole).
# The game itself (levels, mini-games, UI, services, boot) is not installed. Included at the end of
# the top-level CMakeLists.txt, when every library exists.

include(CMakePackageConfigHelpers)

# The components and the source folders whose libraries make each one.
set(PALVEX_COMPONENT_FOLDERS
  Platform src/platform
  Shop src/common_modules/shop
  Quests src/common_modules/quests
  RateUs src/common_modules/rate_us
  InputMovement src/common_modules/input_movement
  TechArt src/tech_art)
# What the components use below them, installed with them.
set(PALVEX_SUPPORT_FOLDERS src/persistence src/shared)

# palvex_libraries_under(folder out): every library target defined in the folder or below it.
function(palvex_libraries_under folder out)
  set(found)
  set(dirs ${PROJECT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    if(NOT "${dir}/" MATCHES "^${PROJECT_SOURCE_DIR}/${folder}/")
      continue()
    endif()
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "INTERFACE_LIBRARY")
        list(APPEND found ${target})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

set(installed palvex_bullet palvex_stb)
foreach(folder ${PALVEX_SUPPORT_FOLDERS})
  palvex_libraries_under(${folder} libraries)
  list(APPEND installed ${libraries})
endforeach()
set(components)
set(PALVEX_COMPONENT_DEFINITIONS)
list(LENGTH PALVEX_COMPONENT_FOLDERS count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR next "${i} + 1")
  list(GET PALVEX_COMPONENT_FOLDERS ${i} component)
  list(GET PALVEX_COMPONENT_FOLDERS ${next} folder)
  palvex_libraries_under(${folder} libraries)
  list(APPEND installed ${libraries})
  list(APPEND components ${component})
  string(APPEND PALVEX_COMPONENT_DEFINITIONS "set(_palvex_libraries_${component} ${libraries})\n")
endforeach()

install(TARGETS ${installed} EXPORT PalvexTargets ARCHIVE DESTINATION lib)
foreach(folder ${PALVEX_SUPPORT_FOLDERS} src/platform src/common_modules src/tech_art)
  get_filename_component(parent ${folder} DIRECTORY)
  string(REGEX REPLACE "^src/?" "" parent "${parent}")
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${folder} DESTINATION include/palvex/${parent}
          FILES_MATCHING PATTERN "*.h")
endforeach()
install(EXPORT PalvexTargets NAMESPACE Palvex:: DESTINATION lib/cmake/Palvex)
set(PALVEX_COMPONENTS ${components})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/PalvexConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/PalvexConfig.cmake INSTALL_DESTINATION lib/cmake/Palvex)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/PalvexConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/PalvexConfig.cmake ${CMAKE_BINARY_DIR}/package/PalvexConfigVersion.cmake
        DESTINATION lib/cmake/Palvex)
