// Tile blocks: a rectangle covered with tiles of a sheet, cut at the edges, with blank tiles.
#include "engine/tiles/TileBlock.h"

#include <gtest/gtest.h>

#include "engine/core/G.h"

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
  const flx::Bitmap& picture = *block.graphic();
  for (int x : {0, 4, 8}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(picture.getPixel(x, 0), flx::Color(0xFFFF0000u));
    EXPECT_EQ(picture.getPixel(x, 2), flx::Color(0xFFFF0000u));  // the second row of tiles, cut to one line
    EXPECT_EQ(picture.getPixel(x + 1, 1), flx::Color(0xFF112233u));
  }
}

TEST(TileBlock, BlankTilesLeaveCellsEmpty) {
  flx::G::bitmap.add("test:solid", flx::Bitmap(2, 2, flx::Color(0xFF00FF00u)));
  flx::G::random.setSeed(5);
  flx::TileBlock block(0, 0, 64, 2);
  block.loadTiles("test:solid", 2, 2, 1);
  int filled = 0;
  for (int x = 0; x < 64; x += 2) filled += block.graphic()->getPixel(x, 0) == flx::Color(0xFF00FF00u) ? 1 : 0;
  // Half the cells on average; all or none would mean the blank choice is ignored.
  EXPECT_GT(filled, 4);
  EXPECT_LT(filled, 28);
}

}  // namespace
