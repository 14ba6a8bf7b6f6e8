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

# the page: its data is a copy of share/escape, fonts cut to what the game draws
set(ESCAPE_WEB_DATA ${CMAKE_BINARY_DIR}/web-data)
set(ESCAPE_WEB_STAMP ${CMAKE_BINARY_DIR}/web-data.stamp)
add_custom_target(escape_web_data
  COMMAND ${CMAKE_SOURCE_DIR}/tools/web_data.sh ${CMAKE_BINARY_DIR}/${ESCAPE_DATA_SUBDIR} ${ESCAPE_WEB_DATA} ${ESCAPE_WEB_STAMP}
  BYPRODUCTS ${ESCAPE_WEB_STAMP}
  COMMENT "the page's data")

file(GLOB web_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/*.cpp)
add_executable(escape_web ${web_srcs})
target_link_libraries(escape_web PRIVATE escape_game escape_frontend)
add_dependencies(escape_web escape_web_data)
set_target_properties(escape_web PROPERTIES OUTPUT_NAME escape RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/web SUFFIX ".js")
target_link_options(escape_web PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  "SHELL:--js-library ${CMAKE_CURRENT_SOURCE_DIR}/web/library.js"
  "SHELL:--preload-file ${ESCAPE_WEB_DATA}@/share/escape")
set_property(TARGET escape_web APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/web/library.js ${ESCAPE_WEB_STAMP})
add_custom_command(TARGET escape_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/web/index.html)
# the build is made for size, save what every frame runs through: drawing, and its put on the canvas
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/web/page.cpp ${CMAKE_CURRENT_SOURCE_DIR}/render/render.cpp ${CMAKE_CURRENT_SOURCE_DIR}/frontend/frontend.cpp PROPERTIES COMPILE_OPTIONS "-O2")
