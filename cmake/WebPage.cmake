# The page of the WebAssembly build, in build/web/page: index.html (web/index.html, the page
# shell), palvex.js and palvex.wasm (the program), palvex.data (the content folder and the font,
# fetched by the page with a progress bar and mounted read-only where the desktop finds them).
# Release flags only: -O2 without debug information keeps the download small.
set(PALVEX_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

function(palvex_web_page target)
  set(page ${CMAKE_BINARY_DIR}/page)
  set_target_properties(${target} PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${page})
  target_link_options(${target} PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
    "-sEXPORTED_RUNTIME_METHODS=['ccall','FS']"
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${PALVEX_FONT}@${PALVEX_FONT}")
  file(GLOB_RECURSE content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/pre.js ${content})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/web/index.html ${page}/index.html
    VERBATIM)
endfunction()
