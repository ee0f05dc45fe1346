# The tiles module: the Tiled reader, tilemaps, collision and the camera that follows.
qh_add_test(engine_tiles_tests
  SOURCES
    engine/CameraFollowTest.cpp
    engine/CollisionTest.cpp
    engine/TileBlockTest.cpp
    engine/TiledMapTest.cpp
    engine/TilemapTest.cpp
  LIBS flx_tiles)
