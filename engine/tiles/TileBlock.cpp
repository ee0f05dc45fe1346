// A sprite that fills a rectangle with tiles of one sheet, picked at random, drawn as one picture.
#include "engine/tiles/TileBlock.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Globals.h"
#include "engine/gfx/BitmapCache.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"

namespace flx {

TileBlock::TileBlock(double px, double py, int blockWidth, int blockHeight)
    : Sprite(px, py), blockWidth_(std::max(1, blockWidth)), blockHeight_(std::max(1, blockHeight)) {
  width = blockWidth_;
  height = blockHeight_;
  immovable = true;
  moves = false;
}

TileBlock& TileBlock::loadTiles(std::string_view graphic, int tileWidth, int tileHeight, int empties) {
  BitmapPtr sheet = G::bitmap.get(graphic);
  if (!sheet) sheet = G::bitmap.load(graphic);
  const int tw = tileWidth > 0 ? std::min(tileWidth, sheet->width()) : sheet->width();
  const int th = tileHeight > 0 ? std::min(tileHeight, sheet->height()) : sheet->height();
  repeated_ = {};
  if (tw > 0 && th > 0 && (sheet->width() / tw) * (sheet->height() / th) == 1 && empties <= 0) {
    // One tile and no blanks: every cell is the same, so nothing is composed or chosen.
    loadBitmap(sheet);
    repeated_ = {0, 0, tw, th};
  } else {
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
  }
  // The sprite takes the picture's size; the block keeps its own.
  width = blockWidth_;
  height = blockHeight_;
  return *this;
}

Color TileBlock::pixel(int px, int py) const {
  if (!graphic() || px < 0 || py < 0 || px >= blockWidth_ || py >= blockHeight_) return Color::TRANSPARENT;
  if (repeated_.empty()) return graphic()->getPixel(px, py);
  return graphic()->getPixel(repeated_.x + px % repeated_.width, repeated_.y + py % repeated_.height);
}

void TileBlock::compose() {
  auto picture = std::make_shared<Bitmap>(blockWidth_, blockHeight_, Color::TRANSPARENT);
  for (int ty = 0; ty < blockHeight_; ty += repeated_.height) {
    for (int tx = 0; tx < blockWidth_; tx += repeated_.width) picture->copyPixels(*graphic(), repeated_, tx, ty);
  }
  render::upload(*picture);
  repeated_ = {};
  loadBitmap(picture);
  width = blockWidth_;
  height = blockHeight_;
}

void TileBlock::draw() {
  if (!graphic() || alpha <= 0) return;
  const Camera& cam = G::camera;
  if (!repeated_.empty() && (scale != Point(1, 1) || std::fmod(angle, 360.0) != 0 || flipX || flipY || cam.zoom != 1)) {
    compose();
  }
  if (repeated_.empty()) {
    Sprite::draw();
    return;
  }
  // Each cell lands on the whole pixel the block's own left and top edges land on plus the cell's
  // offset, exactly where the composed picture would put it.
  const Point at = cam.toScreen(x - offset.x, y - offset.y, scrollFactor);
  const int left = render::landing(at.x);
  const int top = render::landing(at.y);
  Quad q;
  q.alpha = std::min(alpha, 1.0);
  q.color = color;
  for (int ty = 0; ty < blockHeight_; ty += repeated_.height) {
    const int h = std::min(repeated_.height, blockHeight_ - ty);
    if (top + ty + h <= 0 || top + ty >= G::height) continue;
    for (int tx = 0; tx < blockWidth_; tx += repeated_.width) {
      const int w = std::min(repeated_.width, blockWidth_ - tx);
      if (left + tx + w <= 0 || left + tx >= G::width) continue;
      q.source = {repeated_.x, repeated_.y, w, h};
      q.x = left + tx;
      q.y = top + ty;
      render::quad(*graphic(), q);
    }
  }
}

}  // namespace flx
