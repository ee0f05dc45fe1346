# The asset root of both executables is their own folder: link the asset tree and the manifest
# folder next to them, so root + "manifest/default.json" and root + "assets/..." resolve.
set(QH_APP_DIR ${CMAKE_BINARY_DIR}/apps)
file(MAKE_DIRECTORY ${QH_APP_DIR})
if(NOT EXISTS ${QH_APP_DIR}/assets)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets ${QH_APP_DIR}/assets SYMBOLIC)
endif()
if(NOT EXISTS ${QH_APP_DIR}/manifest)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets/manifest ${QH_APP_DIR}/manifest SYMBOLIC)
endif()
