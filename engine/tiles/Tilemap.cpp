// A grid of tiles cut from one image: drawn where the camera looks, solid where its tiles are.
#include "engine/tiles/Tilemap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Globals.h"
#include "engine/gfx/BitmapCache.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"

namespace flx {

// Keeps a grid of cell numbers and, beside it, the sides each cell collides on. loadMapFromArray
// fixes the tile size, the index rules and the solid sides, and setTile applies the same rules to
// one cell, so data_ and sides_ stay in step. draw and forEachSolidTile turn world positions into
// a range of cells clamped to the grid, and visit only that range. Until a map is loaded the grid
// is empty, so nothing is drawn or reported solid.
Tilemap::Tilemap() : Object(0, 0, 0, 0) {
  immovable = true;
  moves = false;
}

Tilemap& Tilemap::loadMapFromArray(const std::vector<int>& data, int widthInTiles, int heightInTiles,
                                   std::string_view tileGraphic, int tileWidth, int tileHeight, AutoTiling,
                                   int startingIndex, int drawIndex, int collideIndex) {
  widthInTiles_ = std::max(0, widthInTiles);
  heightInTiles_ = std::max(0, heightInTiles);
  startingIndex_ = startingIndex;
  drawIndex_ = drawIndex;
  collideIndex_ = collideIndex;
  // Kept as a copy so that setTile gives later cells the same sides, even if allowCollisions has
  // changed since.
  loadedSides_ = allowCollisions;
  graphic_ = G::bitmap.load(tileGraphic);
  const int imageHeight = graphic_ ? graphic_->height() : 0;
  const int imageWidth = graphic_ ? graphic_->width() : 0;
  // The height is settled first because the width falls back on it: a 128 x 16 image with both
  // sizes 0 is cut into eight 16 x 16 tiles.
  tileHeight_ = tileHeight > 0 ? tileHeight : imageHeight;
  tileWidth_ = tileWidth > 0 ? tileWidth : tileHeight_;
  imageColumns_ = tileWidth_ > 0 ? imageWidth / tileWidth_ : 0;
  imageTiles_ = tileHeight_ > 0 ? imageColumns_ * (imageHeight / tileHeight_) : 0;
  const std::size_t cells = std::size_t(widthInTiles_) * std::size_t(heightInTiles_);
  data_.assign(cells, 0);
  std::copy_n(data.begin(), std::min(cells, data.size()), data_.begin());
  sides_.assign(cells, NONE);
  for (std::size_t i = 0; i < cells; ++i) {
    // Both tests are needed: with startingIndex 1 and collideIndex 0, a cell of 0 passes the first
    // but shows no tile, so it must not be solid.
    sides_[i] = data_[i] >= collideIndex_ && data_[i] >= startingIndex_ ? loadedSides_ : NONE;
  }
  width = double(widthInTiles_) * tileWidth_;
  height = double(heightInTiles_) * tileHeight_;
  last.set(x, y);
  return *this;
}

void Tilemap::follow(Camera* camera, int border, bool updateWorld) {
  Camera& cam = camera ? *camera : G::camera;
  // The border comes off both ends, hence twice off the size: 2 tiles of 16 pixels move the left
  // edge by 32 and take 64 off the width.
  cam.setScrollBoundsRect(x + border * tileWidth_, y + border * tileHeight_, width - 2.0 * border * tileWidth_,
                          height - 2.0 * border * tileHeight_, updateWorld);
}

void Tilemap::update(double) {
  last.set(x, y);
  // Saved before touching is cleared; in the other order wasTouching would always be NONE.
  wasTouching = touching;
  touching = NONE;
}

int Tilemap::getTile(int column, int row) const {
  if (column < 0 || row < 0 || column >= widthInTiles_ || row >= heightInTiles_) return 0;
  return data_[std::size_t(row) * widthInTiles_ + column];
}

void Tilemap::setTile(int column, int row, int value) {
  if (column < 0 || row < 0 || column >= widthInTiles_ || row >= heightInTiles_) return;
  const std::size_t i = std::size_t(row) * widthInTiles_ + column;
  data_[i] = value;
  sides_[i] = value >= collideIndex_ && value >= startingIndex_ ? loadedSides_ : NONE;
}

Sides Tilemap::tileCollisions(int column, int row) const {
  if (column < 0 || row < 0 || column >= widthInTiles_ || row >= heightInTiles_) return NONE;
  return sides_[std::size_t(row) * widthInTiles_ + column];
}

int Tilemap::columnAt(double worldX) const {
  // A plain cast rounds towards zero and would put a point just left of the map in column 0. With
  // 16-pixel tiles, an offset of -1 gives column -1.
  return tileWidth_ > 0 ? static_cast<int>(std::floor((worldX - x) / tileWidth_)) : 0;
}

int Tilemap::rowAt(double worldY) const {
  return tileHeight_ > 0 ? static_cast<int>(std::floor((worldY - y) / tileHeight_)) : 0;
}

int Tilemap::nonEmptyCount() const {
  return static_cast<int>(std::count_if(data_.begin(), data_.end(), [](int v) { return v != 0; }));
}

void Tilemap::forEachSolidTile(const Rect& area, const std::function<bool(int, int, Sides)>& fn) const {
  if (tileWidth_ <= 0 || tileHeight_ <= 0 || widthInTiles_ <= 0 || heightInTiles_ <= 0) return;
  // A box that is not a number, or is nowhere near the map, touches no tile; its cell numbers are
  // worked out in doubles and clamped before they become ints, where they would not fit.
  if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) ||
      !std::isfinite(area.height) || area.width < 0 || area.height < 0)
    return;
  // Cells strictly inside the area's span: an edge exactly on a cell border does not reach it.
  const double fc0 = std::floor((area.x - x) / tileWidth_);
  const double fr0 = std::floor((area.y - y) / tileHeight_);
  const double fc1 = std::ceil((area.right() - x) / tileWidth_) - 1;
  const double fr1 = std::ceil((area.bottom() - y) / tileHeight_) - 1;
  if (!(fc1 >= 0 && fr1 >= 0 && fc0 < widthInTiles_ && fr0 < heightInTiles_)) return;
  const int c0 = static_cast<int>(std::max(0.0, fc0));
  const int r0 = static_cast<int>(std::max(0.0, fr0));
  const int c1 = static_cast<int>(std::min(double(widthInTiles_ - 1), fc1));
  const int r1 = static_cast<int>(std::min(double(heightInTiles_ - 1), fr1));
  for (int row = r0; row <= r1; ++row) {
    for (int column = c0; column <= c1; ++column) {
      const Sides s = sides_[std::size_t(row) * widthInTiles_ + column];
      if (s != NONE && tileRect(column, row).overlaps(area) && !fn(column, row, s)) return;
    }
  }
}

void Tilemap::draw() {
  // Reset before the early return, so a call that draws nothing does not keep the last count.
  tilesDrawn_ = 0;
  if (!graphic_ || imageTiles_ <= 0 || tileWidth_ <= 0 || tileHeight_ <= 0) return;
  const Camera& cam = G::camera;
  // The world rectangle this map shows through the camera at its scroll factor.
  const double left = cam.scroll.x * scrollFactor.x;
  const double top = cam.scroll.y * scrollFactor.y;
  const int c0 = std::max(0, columnAt(left));
  const int r0 = std::max(0, rowAt(top));
  // A tile whose left edge is exactly the view's right edge is out of view.
  const int c1 = std::min(widthInTiles_ - 1, static_cast<int>(std::ceil((left + cam.viewWidth() - x) / tileWidth_)) - 1);
  const int r1 = std::min(heightInTiles_ - 1, static_cast<int>(std::ceil((top + cam.viewHeight() - y) / tileHeight_)) - 1);
  Quad q;
  q.source.width = tileWidth_;
  q.source.height = tileHeight_;
  for (int row = r0; row <= r1; ++row) {
    for (int column = c0; column <= c1; ++column) {
      const int value = data_[std::size_t(row) * widthInTiles_ + column];
      const int tile = value - startingIndex_;
      // A number can lie beyond the image: with startingIndex 1 and 10 tiles, 12 means tile 11 and
      // is skipped.
      if (value < drawIndex_ || tile < 0 || tile >= imageTiles_) continue;
      // Tile 11 in an image of 8 columns of 16 pixels is column 3, row 1, so its source starts at
      // (48, 16).
      q.source.x = (tile % imageColumns_) * tileWidth_;
      q.source.y = (tile / imageColumns_) * tileHeight_;
      const double wx = x + column * tileWidth_;
      const double wy = y + row * tileHeight_;
      if (cam.zoom == 1) {
        cam.drawWorld(*graphic_, q, wx, wy, scrollFactor);
      } else {
        // Zoomed, a tile spans a fractional number of pixels and the renderer rounds each edge
        // on its own, which opens one-pixel seams between neighbours. Both neighbours take the
        // same rounded edge instead, so the grid closes up.
        const Point a = cam.toScreen(wx, wy, scrollFactor);
        const Point b = cam.toScreen(wx + tileWidth_, wy + tileHeight_, scrollFactor);
        const double x0 = std::round(a.x), y0 = std::round(a.y);
        const double x1 = std::round(b.x), y1 = std::round(b.y);
        // Zoomed far out, a tile can round to no pixels at all; it is neither drawn nor counted.
        if (x1 <= x0 || y1 <= y0) continue;
        q.x = x0;
        q.y = y0;
        // The scale is taken from the rounded edges, so tile sizes may differ by a pixel: edges at
        // 0, 20.8, 41.6 and 62.4 become 0, 21, 42 and 62, giving widths of 21, 21 and 20.
        q.scale.set((x1 - x0) / tileWidth_, (y1 - y0) / tileHeight_);
        render::quad(*graphic_, q);
      }
      ++tilesDrawn_;
    }
  }
}

}  // namespace flx
