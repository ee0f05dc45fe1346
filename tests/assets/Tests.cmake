qh_add_test(asset_tests
  SOURCES assets/AssetFilesTest.cpp assets/ManifestTest.cpp
  LIBS PkgConfig::SDL2 PkgConfig::TINYXML2 flx_core)
target_include_directories(asset_tests PRIVATE ${PROJECT_SOURCE_DIR}/source)
