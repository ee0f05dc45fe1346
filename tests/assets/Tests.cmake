qh_add_test(asset_tests
  SOURCES assets/AssetFilesTest.cpp
  LIBS PkgConfig::SDL2 PkgConfig::TINYXML2)
target_include_directories(asset_tests PRIVATE ${PROJECT_SOURCE_DIR}/source)
