// Tilemaps: which cells draw and collide, following the camera, and drawing only what is in view.
#include "engine/tiles/Tilemap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/G.h"
#include "engine/core/Make.h"
#include "engine/core/State.h"
#include "engine/gfx/Bitmap.h"
#include "engine/platform/Platform.h"
#include "support/PlainTiles.h"
#include "support/TestGame.h"

namespace {

class TilemapTest : public ::testing::Test {
 protected:
  void SetUp() override { flx::assets::setRoot(std::getenv("QH_ROOT")); }
  void TearDown() override {
    flx::G::camera = flx::Camera();
    flx::G::worldBounds = flx::Rect(-10, -10, flx::G::width + 20, flx::G::height + 20);
  }
};

TEST_F(TilemapTest, CellsCollideFromTheCollideIndexWithTheFlagsOfLoading) {
  flx::Tilemap map;
  map.allowCollisions = flx::Object::UP;
  // Starting index 1, draw index 2, collide index 3; the data is one short (the last cell empty).
  map.loadMapFromArray({0, 1, 2, 3, 17}, 3, 2, qhtest::PLAIN_TILES, 16, 16, flx::AutoTiling::OFF, 1, 2, 3);
  EXPECT_EQ(map.width, 48);
  EXPECT_EQ(map.height, 32);
  EXPECT_EQ(map.nonEmptyCount(), 4);
  const flx::Sides expected[] = {flx::Object::NONE, flx::Object::NONE, flx::Object::NONE,
                                 flx::Object::UP,   flx::Object::UP,   flx::Object::NONE};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(map.tileCollisions(i % 3, i / 3), expected[i]);
  }
  EXPECT_EQ(map.getTile(2, 1), 0);
  EXPECT_EQ(map.tileCollisions(-1, 0), flx::Object::NONE);
  map.setTile(0, 0, 5);
  EXPECT_EQ(map.tileCollisions(0, 0), flx::Object::UP);
}

// A position gone wrong (not a number, or pushed far off the map) must find no tiles, not read
// cells far outside the map.
TEST_F(TilemapTest, ABoxThatIsNotANumberOrFarOutTouchesNoTile) {
  flx::Tilemap map;
  map.allowCollisions = flx::Object::ANY;
  map.loadMapFromArray(std::vector<int>(12, 3), 4, 3, qhtest::PLAIN_TILES, 16, 16, flx::AutoTiling::OFF, 1, 1, 1);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    flx::Rect box;
    int tiles;
  };
  const Case cases[] = {
      {"inside, four cells", flx::Rect(8, 8, 16, 16), 4},
      {"the whole map from far away", flx::Rect(-1e12, -1e12, 2e12, 2e12), 12},
      {"x not a number", flx::Rect(nan, 8, 16, 16), 0},
      {"y not a number", flx::Rect(8, nan, 16, 16), 0},
      {"width not a number", flx::Rect(8, 8, nan, 16), 0},
      {"x infinite", flx::Rect(inf, 8, 16, 16), 0},
      {"x minus infinite", flx::Rect(-inf, 8, 16, 16), 0},
      {"height infinite", flx::Rect(8, 8, 16, inf), 0},
      {"far right", flx::Rect(1e9, 8, 16, 16), 0},
      {"far left", flx::Rect(-1e30, 8, 16, 16), 0},
      {"far below", flx::Rect(8, 1e30, 16, 16), 0},
      {"far above", flx::Rect(8, -1e30, 16, 16), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int seen = 0;
    map.forEachSolidTile(c.box, [&](int column, int row, flx::Sides) {
      EXPECT_TRUE(column >= 0 && column < 4 && row >= 0 && row < 3) << column << "," << row;
      ++seen;
      return true;
    });
    EXPECT_EQ(seen, c.tiles);
  }
}

TEST_F(TilemapTest, FollowBoundsTheCameraAndTheWorld) {
  flx::Tilemap map;
  map.loadMapFromArray(std::vector<int>(30 * 20, 1), 30, 20, qhtest::PLAIN_TILES, 16, 16, flx::AutoTiling::OFF, 1, 1, 1);
  map.follow();
  ASSERT_TRUE(flx::G::camera.scrollBounds.has_value());
  EXPECT_EQ(*flx::G::camera.scrollBounds, flx::Rect(0, 0, 480, 320));
  EXPECT_EQ(flx::G::worldBounds, flx::Rect(0, 0, 480, 320));
  flx::Camera other;
  map.follow(&other, 1, false);
  EXPECT_EQ(*other.scrollBounds, flx::Rect(16, 16, 448, 288));
  EXPECT_EQ(flx::G::worldBounds, flx::Rect(0, 0, 480, 320));
}

TEST_F(TilemapTest, DrawsOnlyTheTilesInView) {
  flx::Tilemap map;
  std::vector<int> cells(100 * 100, 3);
  cells[0] = 0;
  map.loadMapFromArray(cells, 100, 100, qhtest::PLAIN_TILES, 16, 16, flx::AutoTiling::OFF, 1, 1, 1);
  struct Case {
    double scrollX, scrollY, zoom, scrollFactor;
    int tiles;
  };
  const Case cases[] = {
      {160, 0, 1, 1, 50 * 38},     // 800 / 16 columns, 600 / 16 rows rounded up
      {168, 0, 1, 1, 51 * 38},     // half a tile in: one more column shows
      {160, 0, 2, 1, 25 * 19},     // zoomed in: a quarter of the area
      {1600, 1600, 1, 0, 50 * 38 - 1},  // fixed to the screen: the top-left, with its empty cell
      {1500, 1500, 1, 1, 7 * 7},   // the far corner: columns and rows 93 to 99
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tiles);
    flx::G::camera.scroll.set(c.scrollX, c.scrollY);
    flx::G::camera.zoom = c.zoom;
    map.scrollFactor.set(c.scrollFactor, c.scrollFactor);
    map.draw();
    EXPECT_EQ(map.tilesDrawn(), c.tiles);
  }
}

// A level's worth of opaque tiles filling the picture, drawn at the camera's zoom.
class TiledScreen final : public flx::State {
 public:
  void create() override {
    auto* map = flx::make<flx::Tilemap>();
    map->loadMapFromArray(std::vector<int>(100 * 100, 3), 100, 100, qhtest::PLAIN_TILES, 16, 16, flx::AutoTiling::OFF, 1, 1, 1);
    add(map);
  }
};

TEST(TilemapPicture, ZoomedTilesMeetWithoutSeams) {
  struct Case {
    double zoom, scrollX, scrollY;
  };
  // Zooms whose tiles span a fractional number of pixels, at fractional scrolls, and a plain one.
  const Case cases[] = {{1.8, 0, 0}, {1.8, 7.3, 5.6}, {1.3, 101.45, 33.3}, {2.5, 3.1, 0.7}, {1, 0.5, 0.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.zoom << " " << c.scrollX << " " << c.scrollY);
    qhtest::TestGame tg;
    tg.start<TiledScreen>();
    flx::G::camera.zoom = c.zoom;
    flx::G::camera.scroll.set(c.scrollX, c.scrollY);
    flx::G::camera.bgColor = flx::Color::MAGENTA;
    tg.step();
    const flx::Bitmap pic = flx::platform::readPicture();
    int background = 0;
    for (int y = 0; y < pic.height(); ++y) {
      for (int x = 0; x < pic.width(); ++x) background += pic.getPixel(x, y) == flx::Color::MAGENTA ? 1 : 0;
    }
    EXPECT_EQ(background, 0);
  }
}

}  // namespace
