# The tiles module: the Tiled reader, tilemaps, collision and the camera that follows.
qh_add_test(engine_tiles_tests
  SOURCES
    engine/TiledMapTest.cpp
  LIBS flx_tiles)
