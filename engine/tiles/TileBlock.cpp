// A sprite that fills a rectangle with tiles of one sheet, picked at random, drawn as one picture.
#include "engine/tiles/TileBlock.h"

#include <algorithm>
#include <memory>

#include "engine/core/G.h"
#include "engine/gfx/Renderer.h"

namespace flx {

TileBlock::TileBlock(double px, double py, int blockWidth, int blockHeight)
    : Sprite(px, py), blockWidth_(std::max(1, blockWidth)), blockHeight_(std::max(1, blockHeight)) {
  makeGraphic(blockWidth_, blockHeight_, Color::TRANSPARENT);
  immovable = true;
  moves = false;
}

TileBlock& TileBlock::loadTiles(std::string_view graphic, int tileWidth, int tileHeight, int empties) {
  BitmapPtr sheet = G::bitmap.get(graphic);
  if (!sheet) sheet = G::bitmap.load(graphic);
  const int tw = tileWidth > 0 ? std::min(tileWidth, sheet->width()) : sheet->width();
  const int th = tileHeight > 0 ? std::min(tileHeight, sheet->height()) : sheet->height();
  auto picture = std::make_shared<Bitmap>(blockWidth_, blockHeight_, Color::TRANSPARENT);
  if (tw > 0 && th > 0) {
    const int columns = sheet->width() / tw;
    const int tiles = columns * (sheet->height() / th);
    const int choices = tiles + std::max(0, empties);
    for (int ty = 0; ty < blockHeight_; ty += th) {
      for (int tx = 0; tx < blockWidth_; tx += tw) {
        const int pick = G::random.integer(0, choices - 1);
        if (pick >= tiles) continue;
        picture->copyPixels(*sheet, {(pick % columns) * tw, (pick / columns) * th, tw, th}, tx, ty);
      }
    }
  }
  render::upload(*picture);
  loadBitmap(picture);
  return *this;
}

}  // namespace flx
