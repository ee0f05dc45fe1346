// A Tiled tile layer: one gid per cell, row by row, flip flags kept apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/tiles/TiledLayer.h"

namespace flx {

class TiledTileLayer final : public TiledLayer {
 public:
  TiledTileLayer() : TiledLayer(TiledLayerType::TILE) {}

  // Tile coordinates of the first cell: 0 except on infinite maps, whose chunks may start anywhere.
  int startX = 0;
  int startY = 0;
  int width = 0;   // in tiles
  int height = 0;  // in tiles
  std::string encoding;     // "" (one <tile> element per cell), "csv" or "base64"
  std::string compression;  // "", "zlib", "gzip" or "zstd"
  // width * height tile numbers with the flip bits masked off; 0 is an empty cell.
  std::vector<int> tileArray;
  // The flip bits of each cell, shifted down: 8 horizontal, 4 vertical, 2 diagonal, 1 hexagonal.
  std::vector<std::uint8_t> flips;

  int gidAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) return 0;
    return tileArray[static_cast<std::size_t>(row) * width + column];
  }
  std::size_t nonEmptyCount() const {
    std::size_t n = 0;
    for (int gid : tileArray) n += gid != 0 ? 1 : 0;
    return n;
  }
};

}  // namespace flx
