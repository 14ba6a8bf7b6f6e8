# The web build, configured apart with emscripten's toolchain:
#   emcmake cmake -S . -B build-web -DBUILD_TESTING=OFF && cmake --build build-web
# makes build-web/node/escape.js (the headless player under node, reading the host's files and its
# data from ../share/escape beside it, as the native one does) and build-web/web/ (the page:
# index.html, escape.js, escape.wasm and escape.data, the game's data preloaded whole).

# node: the same main as the native executable, without the window
set_target_properties(escape PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node SUFFIX ".js")
target_link_options(escape PRIVATE
  -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
  -sWASM_ASYNC_COMPILATION=0
  "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/web/node_pre.js")
set_property(TARGET escape APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/node_pre.js)
