# The browser build (emscripten): the game as a page's program with its data packed beside it,
# and the runner as a Node program that reads the real files.
#
# SDL's browser backend calls two library functions that are not pulled in by default; their
# names start with '$', so they come from a file rather than through the shell.
set(QH_WEB_LINK -sALLOW_MEMORY_GROWTH=1 "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/WebLibraryFuncs.json")
# The assets and manifest folders at the root of the page's file system, where the program's own
# folder is (the manifest lives inside assets/ in the tree; its few kilobytes go in twice).
target_link_options(quiverhold PRIVATE ${QH_WEB_LINK} -sENVIRONMENT=web
  "--preload-file=${PROJECT_SOURCE_DIR}/assets@/assets"
  "--preload-file=${PROJECT_SOURCE_DIR}/assets/manifest@/manifest")
# The data file is packed at the link: any asset edited (or added) relinks the page's program.
file(GLOB_RECURSE QH_WEB_ASSETS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_target_properties(quiverhold PROPERTIES SUFFIX .js LINK_DEPENDS "${QH_WEB_ASSETS}")
target_link_options(quiverhold-sim PRIVATE ${QH_WEB_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
  "--pre-js=${PROJECT_SOURCE_DIR}/cmake/WebNodePre.js")
set_target_properties(quiverhold-sim PROPERTIES SUFFIX .js LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/WebNodePre.js)
