// A sprite that fills a rectangle with tiles of one sheet, picked at random, drawn as one picture.
#pragma once

#include <string_view>

#include "engine/core/Sprite.h"

namespace flx {

class TileBlock final : public Sprite {
 public:
  // A block at (x, y) of width x height pixels, empty until loadTiles.
  TileBlock(double px, double py, int blockWidth, int blockHeight);

  // Covers the block with tiles of tileWidth x tileHeight cut from `graphic` (a cache key or an
  // asset path; a size of 0 means the image's). Each cell takes a tile chosen at random from the
  // sheet's tiles plus `empties` blank ones; a sheet of one tile with no empties draws no random
  // number. Tiles at the right and bottom edges are cut to the block.
  TileBlock& loadTiles(std::string_view graphic, int tileWidth = 0, int tileHeight = 0, int empties = 0);

 private:
  int blockWidth_;
  int blockHeight_;
};

}  // namespace flx
