// One tile set of a Tiled map: where its gids start and how its image is cut.
#pragma once

#include <string>

#include "engine/tiles/TiledProperties.h"

namespace flx {

struct TiledTileset {
  int firstGID = 1;
  std::string name;
  std::string source;     // the external .tsx as the map names it ("" when embedded)
  std::string imagePath;  // the image, resolved against the map (or the .tsx) folder
  int tileWidth = 0;
  int tileHeight = 0;
  int spacing = 0;
  int margin = 0;
  int tileCount = 0;
  int columns = 0;
  int imageWidth = 0;
  int imageHeight = 0;
  TiledProperties properties;
};

}  // namespace flx
