// A grid of tiles cut from one image: drawn where the camera looks, solid where its tiles are.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/gfx/BitmapCache.h"

namespace flx {

class Camera;

enum class AutoTiling { OFF };

class Tilemap final : public Object {
 public:
  Tilemap();

  // `data` holds one number a cell, row by row, widthInTiles x heightInTiles of them (missing
  // cells are empty, extra ones ignored). A cell of number n shows tile n - startingIndex of the
  // image (cut left to right, top to bottom; tile size 0 means the image height) when n is at
  // least drawIndex, and is solid when n is at least collideIndex; a solid cell collides on the
  // sides allowCollisions holds now, so set allowCollisions before loading. Numbers below
  // startingIndex are empty cells.
  Tilemap& loadMapFromArray(const std::vector<int>& data, int widthInTiles, int heightInTiles,
                            std::string_view tileGraphic, int tileWidth = 0, int tileHeight = 0,
                            AutoTiling autoTile = AutoTiling::OFF, int startingIndex = 0, int drawIndex = 1,
                            int collideIndex = 1);

  // Limits the camera's scroll to this map (less `border` tiles all round) and, with
  // updateWorld, makes the same rectangle G::worldBounds. nullptr means the main camera.
  void follow(Camera* camera = nullptr, int border = 0, bool updateWorld = true);

  // Tilemaps do not move.
  void update(double elapsed) override;
  // Only the tiles in the camera's view, through Camera::drawWorld.
  void draw() override;

  int widthInTiles() const { return widthInTiles_; }
  int heightInTiles() const { return heightInTiles_; }
  int tileWidth() const { return tileWidth_; }
  int tileHeight() const { return tileHeight_; }
  // The cell number as loaded (0 outside the map).
  int getTile(int column, int row) const;
  // Changes one cell; its drawing and collision follow the rules of loadMapFromArray.
  void setTile(int column, int row, int value);
  // The sides a cell collides on (NONE for empty and decoration cells and outside the map).
  Sides tileCollisions(int column, int row) const;
  // The cell under a world point (column, row may be outside the map).
  int columnAt(double worldX) const;
  int rowAt(double worldY) const;
  // Cells whose number is not 0.
  int nonEmptyCount() const;
  // The world box of a cell.
  Rect tileRect(int column, int row) const { return {x + column * tileWidth_, y + row * tileHeight_, double(tileWidth_), double(tileHeight_)}; }

  // Calls `fn(column, row, sides)` for every solid cell that meets the world rectangle `area`
  // (touching edges do not count), row by row. Stops early when fn returns false.
  void forEachSolidTile(const Rect& area, const std::function<bool(int, int, Sides)>& fn) const;

  // Tiles drawn by the last draw() (for the runner and the draw benchmark).
  int tilesDrawn() const { return tilesDrawn_; }

 private:
  std::vector<int> data_;
  std::vector<Sides> sides_;  // per cell
  BitmapPtr graphic_;
  int widthInTiles_ = 0;
  int heightInTiles_ = 0;
  int tileWidth_ = 0;
  int tileHeight_ = 0;
  int startingIndex_ = 0;
  int drawIndex_ = 1;
  int collideIndex_ = 1;
  Sides loadedSides_ = ANY;
  int imageColumns_ = 0;
  int imageTiles_ = 0;
  mutable int tilesDrawn_ = 0;
};

}  // namespace flx
