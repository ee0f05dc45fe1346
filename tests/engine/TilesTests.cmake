# The tiles module: the Tiled reader, tilemaps, collision and the camera that follows.
qh_add_test(engine_tiles_tests
  SOURCES
    engine/CameraFollowTest.cpp
    engine/CollisionTest.cpp
    engine/TileBlockTest.cpp
    engine/TiledMapTest.cpp
    engine/TilemapTest.cpp
  LIBS flx_tiles)

# A libFuzzer target for the reader, built by clang only:
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQH_FUZZ=ON -DQH_TESTS=ON
#   build-fuzz/tests/tmx_fuzz -max_total_time=60 tests/engine/fixtures/tiles
option(QH_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(QH_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_executable(tmx_fuzz engine/fuzz/TmxFuzz.cpp)
  target_compile_options(tmx_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(tmx_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(tmx_fuzz PRIVATE flx_tiles qh_warnings)
endif()
