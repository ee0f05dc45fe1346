# tiles: the Tiled map reader, tilemaps and the collision between objects, groups and tiles.
flx_module(tiles OWNS tiles USES files math base gfx
  SOURCES
    tiles/Collision.cpp
    tiles/SpatialGrid.cpp
    tiles/TileBlock.cpp
    tiles/TiledMap.cpp
    tiles/Tilemap.cpp
    tiles/TmxData.cpp
    tiles/TmxParser.cpp
  LIBS PkgConfig::TINYXML2 ZLIB::ZLIB PkgConfig::ZSTD)
