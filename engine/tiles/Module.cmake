# flx_tiles: the Tiled map reader, tilemaps and the collision between objects, groups and tiles.
flx_add_module(tiles
  SOURCES
    tiles/Collision.cpp
    tiles/SpatialGrid.cpp
    tiles/TileBlock.cpp
    tiles/TiledMap.cpp
    tiles/Tilemap.cpp
    tiles/TmxData.cpp
    tiles/TmxParser.cpp
  PUBLIC flx_core
  PRIVATE PkgConfig::TINYXML2 ZLIB::ZLIB PkgConfig::ZSTD)
