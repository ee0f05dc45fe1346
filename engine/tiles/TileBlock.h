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

  // The block's pixel at (px, py), block coordinates; transparent outside it or before loadTiles.
  Color pixel(int px, int py) const;

  // A block of one repeated tile keeps only the sheet and draws the tile once per cell in view,
  // so a wide backdrop costs no picture of its own. Scaled, turned, mirrored or zoomed it is
  // drawn from a composed picture instead, made the first time it is needed.
  void draw() override;

 private:
  void compose();
  int blockWidth_;
  int blockHeight_;
  // Set while the block is one repeated tile: the tile's region of the sheet (graphic()).
  IntRect repeated_;
};

}  // namespace flx
