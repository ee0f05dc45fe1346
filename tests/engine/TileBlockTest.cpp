// Tile blocks: a rectangle covered with tiles of a sheet, cut at the edges, with blank tiles.
#include "engine/tiles/TileBlock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/G.h"
#include "engine/core/Make.h"
#include "engine/platform/Platform.h"
#include "support/TestGame.h"

namespace {

TEST(TileBlock, RepeatsItsTileAcrossTheBlockAndCutsTheEdges) {
  flx::Bitmap tile(4, 2, flx::Color(0xFF112233u));
  tile.setPixel(0, 0, flx::Color(0xFFFF0000u));
  flx::G::bitmap.add("test:tile", tile);
  flx::TileBlock block(10, 20, 10, 3);
  const auto drawsBefore = flx::G::random.draws();
  block.loadTiles("test:tile", 4, 2, 0);
  EXPECT_EQ(flx::G::random.draws(), drawsBefore);  // one tile, no blanks: nothing to choose
  EXPECT_EQ(block.width, 10);
  EXPECT_EQ(block.height, 3);
  for (int x : {0, 4, 8}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(block.pixel(x, 0), flx::Color(0xFFFF0000u));
    EXPECT_EQ(block.pixel(x, 2), flx::Color(0xFFFF0000u));  // the second row of tiles, cut to one line
    EXPECT_EQ(block.pixel(x + 1, 1), flx::Color(0xFF112233u));
  }
  EXPECT_EQ(block.pixel(10, 0), flx::Color::TRANSPARENT);
  EXPECT_EQ(block.pixel(0, 3), flx::Color::TRANSPARENT);
}

TEST(TileBlock, BlankTilesLeaveCellsEmpty) {
  flx::G::bitmap.add("test:solid", flx::Bitmap(2, 2, flx::Color(0xFF00FF00u)));
  flx::G::random.setSeed(5);
  flx::TileBlock block(0, 0, 64, 2);
  block.loadTiles("test:solid", 2, 2, 1);
  int filled = 0;
  for (int x = 0; x < 64; x += 2) filled += block.pixel(x, 0) == flx::Color(0xFF00FF00u) ? 1 : 0;
  // Half the cells on average; all or none would mean the blank choice is ignored.
  EXPECT_GT(filled, 4);
  EXPECT_LT(filled, 28);
}

// A tile with a clear band, a half-clear band and an opaque band, coloured by column so a cell one
// pixel out of place shows.
flx::Bitmap bandedTile() {
  flx::Bitmap b(80, 40);
  for (int y = 10; y < 40; ++y) {
    for (int x = 0; x < 80; ++x) {
      const unsigned alpha = y >= 20 ? 0xFFu : (x % 3 == 0 ? 0u : x % 3 == 1 ? 0x80u : 0xFFu);
      b.setPixel(x, y, flx::Color((alpha << 24) | (static_cast<unsigned>(x) * 3u << 16) | static_cast<unsigned>(y) * 6u));
    }
  }
  return b;
}

// An opaque full-screen picture of stripes, so blending shows against something other than black.
flx::BitmapPtr stripes() {
  auto b = std::make_shared<flx::Bitmap>(800, 600, flx::Color(0xFF204060u));
  for (int x = 0; x < 800; x += 7) b->fillRect({x, 0, 3, 600}, flx::Color(0xFFC0A020u));
  return b;
}

class BlockScene final : public flx::State {
 public:
  BlockScene(bool repeated, flx::Point factor) : repeated_(repeated), factor_(factor) {}
  void create() override {
    flx::G::bitmap.add("test:banded", bandedTile());
    auto* back = flx::make<flx::Sprite>(0, 0);
    back->loadBitmap(stripes());
    back->scrollFactor.set(0, 0);
    add(back);
    if (repeated_) {
      auto* block = flx::make<flx::TileBlock>(30, 200, 300, 90);
      block->loadTiles("test:banded", 80, 40, 0);
      block->scrollFactor = factor_;
      add(block);
    } else {
      // What the block used to be: one picture of the whole block.
      auto whole = std::make_shared<flx::Bitmap>(300, 90);
      for (int ty = 0; ty < 90; ty += 40) {
        for (int tx = 0; tx < 300; tx += 80) whole->copyPixels(*flx::G::bitmap.get("test:banded"), {0, 0, 80, 40}, tx, ty);
      }
      auto* sprite = flx::make<flx::Sprite>(30, 200);
      sprite->loadBitmap(whole);
      sprite->scrollFactor = factor_;
      add(sprite);
    }
    for (flx::Basic* m : members()) static_cast<flx::Object*>(m)->moves = false;
  }

 private:
  bool repeated_;
  flx::Point factor_;
};

struct ScrollCase {
  double x, y;
  flx::Point factor;
};

TEST(TileBlock, RepeatedTileDrawsTheSamePixelsAsTheWholePicture) {
  const ScrollCase cases[] = {
      {0, 0, {1, 1}},
      {100.5, 0, {1, 1}},       // the block's left edge at -70.5: cut toward zero as a whole picture is
      {37.25, -3.5, {1, 1}},    // fractional on both axes
      {-20.75, 10.5, {0.7, 0}},
      {31.5, 205.75, {1, 1}},   // only the bottom row of cells in view
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    std::vector<flx::Bitmap> shots;
    for (bool repeated : {false, true}) {
      qhtest::TestGame tg;
      tg.start<BlockScene>(repeated, c.factor);
      flx::G::camera.scroll.set(c.x, c.y);
      tg.step();
      shots.push_back(flx::platform::readPicture());
    }
    int differing = 0;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) differing += shots[0].getPixel(x, y) != shots[1].getPixel(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
