// The renderer's fast paths draw exactly what the plain copy draws: copies made straight into the
// software renderer's picture, blended transformed copies of opaque pictures, and the clear left
// out under a full-screen picture.
#include "engine/gfx/Renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/G.h"
#include "engine/core/Make.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Platform.h"
#include "support/TestGame.h"

namespace {

// A state that draws whatever the test hands it, after an opaque striped floor.
class Canvas final : public flx::State {
 public:
  void draw() override {
    if (paint) paint();
  }
  std::function<void()> paint;
};

flx::BitmapPtr floorPicture() {
  auto b = std::make_shared<flx::Bitmap>(800, 600, flx::Color(0xFF204061u));
  for (int x = 0; x < 800; x += 5) b->fillRect({x, 0, 2, 600}, flx::Color(0xFFC0A023u));
  for (int y = 0; y < 600; y += 7) b->fillRect({0, y, 800, 1}, flx::Color(0xFF11E075u));
  return b;
}

flx::Bitmap shot(qhtest::TestGame& tg, Canvas* canvas, const std::function<void()>& paint) {
  canvas->paint = paint;
  tg.step();
  return flx::platform::readPicture();
}

flx::Quad quadOf(const flx::IntRect& source) {
  flx::Quad q;
  q.source = source;
  return q;
}

int differing(const flx::Bitmap& a, const flx::Bitmap& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) n += a.getPixel(x, y) != b.getPixel(x, y) ? 1 : 0;
  }
  return n;
}

// Every kind of row the direct copy tells apart: alpha rising across the row, short opaque and
// clear stretches with odd partly transparent pixels between, and long opaque stretches (one of
// them all one colour) with clear gaps short and long. The clear pixels carry colour, which must
// never show.
flx::BitmapPtr runsPicture() {
  auto b = std::make_shared<flx::Bitmap>(72, 48, flx::Color(0x00FF00FFu));
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 72; ++x) {
      const auto colour = (static_cast<unsigned>(x) * 3u << 16) | (static_cast<unsigned>(y) * 5u << 8) | 0x81u;
      unsigned alpha = 0;
      if (y < 16) alpha = static_cast<unsigned>(x) * 255u / 71u;
      if (y >= 16 && y < 32) alpha = (x / (1 + y % 7)) % 3 == 0 ? 0u : (x % 11 == 5 ? 0x90u : 0xFFu);
      if (y >= 32) alpha = (x >= 3 && x < 20) || (x >= 26 && x < 40) || x >= 50 ? 0xFFu : 0u;
      const bool oneColour = y >= 32 && x >= 50;
      b->setPixel(x, y, flx::Color((alpha << 24) | (oneColour ? 0x3060C0u : colour)));
    }
  }
  return b;
}

struct DirectCase {
  const char* what;
  flx::IntRect source;
  double x, y;
  flx::Color tint;
  double alpha;
  bool flipX = false;
  double scaleY = 1;  // -1 mirrors top to bottom
  bool opaquePicture = false;  // the floor's picture instead, opaque all over
  double angle = 0;
  double scale = 1;  // both ways, before any mirroring
};

// Made by the engine or by SDL, a plain copy gives the same pixels.
TEST(Renderer, DirectCopiesDrawWhatSdlDraws) {
  const DirectCase cases[] = {
      {"whole picture", {0, 0, 72, 48}, 100.5, 40.25, flx::Color::WHITE, 1},
      {"region across runs", {5, 3, 37, 40}, 300, 200, flx::Color::WHITE, 1},
      {"region starting in a gap", {22, 30, 40, 18}, 300, 200, flx::Color::WHITE, 1},
      {"cut at the top left", {0, 0, 72, 48}, -20.75, -9.5, flx::Color::WHITE, 1},
      {"cut at the bottom right", {0, 0, 72, 48}, 780.3, 590, flx::Color::WHITE, 1},
      {"tinted", {0, 0, 72, 48}, 200, 300, flx::Color(0xFFFF8040u), 1},
      {"faded", {0, 0, 72, 48}, 200, 300, flx::Color::WHITE, 0.4},
      {"tinted and faded", {0, 0, 72, 48}, 410, 123, flx::Color(0xC040FF90u), 0.7},
      {"opaque region tinted", {3, 32, 17, 16}, 50, 60, flx::Color(0xFF80FF20u), 1},
      {"opaque region faded", {26, 32, 14, 16}, 50, 60, flx::Color::WHITE, 0.5},
      {"mirrored", {0, 0, 72, 48}, 100.5, 40.25, flx::Color::WHITE, 1, true},
      {"mirrored region cut at the left", {5, 3, 37, 40}, -11.5, 200, flx::Color::WHITE, 1, true},
      {"mirrored region cut at the right", {22, 30, 40, 18}, 790.25, 300, flx::Color::WHITE, 1, true},
      {"upside down, tinted, cut at the top", {0, 0, 72, 48}, 300, 20.5, flx::Color(0xFFFF8040u), 1, false, -1},
      {"both ways, faded, cut at the bottom", {0, 0, 72, 48}, 500, 600.5, flx::Color::WHITE, 0.6, true, -1},
      {"opaque picture mirrored", {3, 0, 90, 50}, 600, 100, flx::Color::WHITE, 1, true, 1, true},
      {"opaque picture tinted upside down", {0, 5, 61, 40}, 20, 400, flx::Color(0xFF20C0FFu), 1, false, -1, true},
      {"turned", {0, 0, 72, 48}, 300.5, 200.25, flx::Color::WHITE, 1, false, 1, false, 30},
      {"turned back, region", {5, 3, 37, 40}, 100, 300, flx::Color::WHITE, 1, false, 1, false, -71.5},
      {"turned, mirrored, cut at the left", {0, 0, 72, 48}, -20.5, 100, flx::Color::WHITE, 1, true, 1, false, 123},
      {"turned, upside down, tinted, cut at the top", {0, 0, 72, 48}, 400, -15, flx::Color(0xFFFF8040u), 1, false, -1,
       false, 200.25},
      {"turned, faded, cut at the bottom right", {0, 0, 72, 48}, 770, 580, flx::Color::WHITE, 0.45, true, -1, false,
       317},
      {"opaque picture turned", {3, 0, 90, 50}, 600, 100, flx::Color::WHITE, 1, false, 1, true, 10},
      {"a quarter turn", {0, 0, 72, 48}, 300, 300, flx::Color::WHITE, 1, false, 1, false, 90},
      {"tiny turn", {0, 0, 16, 16}, 40, 40, flx::Color::WHITE, 1, false, 1, false, 0.01},
      // Scaled copies stay with SDL, but one under a pixel wide or high is left out.
      {"scaled under a pixel wide", {0, 0, 50, 500}, 10, 10, flx::Color::WHITE, 1, false, 1, true, 0, 0.015},
      {"scaled under a pixel wide, turned", {0, 0, 50, 500}, 10, 10, flx::Color::WHITE, 1, false, 1, true, 45, 0.015},
      {"scaled to a few pixels", {0, 0, 72, 48}, 10, 10, flx::Color::WHITE, 1, false, 1, false, 0, 0.05},
  };
  qhtest::TestGame tg;
  auto* canvas = tg.start<Canvas>();
  const flx::BitmapPtr floor = floorPicture();
  const flx::BitmapPtr pic = runsPicture();
  const flx::Bitmap bare = shot(tg, canvas, [&] { flx::render::quad(*floor, quadOf(floor->bounds())); });
  for (const DirectCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto paint = [&] {
      flx::render::quad(*floor, quadOf(floor->bounds()));
      flx::Quad q = quadOf(c.source);
      q.x = c.x;
      q.y = c.y;
      q.color = c.tint;
      q.alpha = c.alpha;
      q.flipX = c.flipX;
      q.scale.set(c.scale, c.scaleY * c.scale);
      q.angle = c.angle;
      q.origin.set(7, 5);  // a mirrored axis hangs the picture on the other side of it
      flx::render::quad(c.opaquePicture ? *floor : *pic, q);
    };
    const flx::Bitmap direct = shot(tg, canvas, paint);
    flx::render::setDirectCopies(false);
    const flx::Bitmap bySdl = shot(tg, canvas, paint);
    flx::render::setDirectCopies(true);
    EXPECT_EQ(differing(direct, bySdl), 0);
    if (c.scale * c.source.width >= 1 && c.scale * c.source.height >= 1) {
      EXPECT_NE(differing(direct, bare), 0) << "the picture was drawn";
    }
  }
}

// A 64 x 32 sheet of 16 x 16 cells: opaque, clear (with colour in its clear pixels, which must
// never show), opaque-and-clear checks, and opaque with one clear pixel in a corner.
flx::BitmapPtr cellSheet() {
  auto b = std::make_shared<flx::Bitmap>(64, 32, flx::Color(0x00FF00FFu));
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) {
      const flx::Color solid(0xFF000000u | (static_cast<unsigned>(x) * 4u << 16) | (static_cast<unsigned>(y) * 8u << 8) | 0x30u);
      const int cell = x / 16 + 4 * (y / 16);
      const bool shows = cell == 0 || cell == 4 || (cell == 2 && (x + y) % 2 == 0) || (cell == 3 && !(x == 63 && y == 15));
      if (shows) b->setPixel(x, y, solid);
    }
  }
  return b;
}

TEST(Renderer, SheetRegionsAreCopiedSkippedOrBlendedAsTheyShow) {
  const flx::IntRect regions[] = {
      {0, 0, 16, 16},   // opaque cell
      {16, 0, 16, 16},  // clear cell
      {32, 0, 16, 16},  // checks
      {48, 0, 16, 16},  // opaque but one pixel
      {8, 0, 16, 16},   // half opaque, half clear
      {0, 0, 16, 32},   // two opaque cells
      {56, 20, 16, 16}, // reaching past the sheet
  };
  qhtest::TestGame tg;
  auto* canvas = tg.start<Canvas>();
  const flx::BitmapPtr floor = floorPicture();
  const flx::BitmapPtr sheet = cellSheet();
  for (const flx::IntRect& r : regions) {
    SCOPED_TRACE(testing::Message() << r.x << "," << r.y << " " << r.width << "x" << r.height);
    const flx::Bitmap pic = shot(tg, canvas, [&] {
      flx::render::quad(*floor, quadOf(floor->bounds()));
      flx::Quad q = quadOf(r);
      q.x = 200;
      q.y = 100;
      flx::render::quad(*sheet, q);
    });
    int wrong = 0;
    for (int y = 0; y < r.height; ++y) {
      for (int x = 0; x < r.width; ++x) {
        const flx::Color from = sheet->getPixel(r.x + x, r.y + y);
        const flx::Color expected = from.alpha() == 255 ? from : floor->getPixel(200 + x, 100 + y);
        wrong += pic.getPixel(200 + x, 100 + y) != expected ? 1 : 0;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// An opaque picture turned or mirrored blends: its corners show what is under them.
TEST(Renderer, TransformedOpaquePictureLeavesItsCornersAlone) {
  qhtest::TestGame tg;
  auto* canvas = tg.start<Canvas>();
  const flx::BitmapPtr floor = floorPicture();
  const auto square = std::make_shared<flx::Bitmap>(20, 20, flx::Color(0xFFFF0000u));
  const flx::Bitmap under = shot(tg, canvas, [&] { flx::render::quad(*floor, quadOf(floor->bounds())); });
  const flx::Bitmap turned = shot(tg, canvas, [&] {
    flx::render::quad(*floor, quadOf(floor->bounds()));
    flx::Quad q = quadOf(square->bounds());
    q.x = 100;
    q.y = 100;
    q.origin.set(10, 10);
    q.angle = 45;
    flx::render::quad(*square, q);
  });
  EXPECT_EQ(turned.getPixel(110, 110), flx::Color(0xFFFF0000u));
  for (const auto& [px, py] : {std::pair{100, 100}, {119, 100}, {100, 119}, {119, 119}}) {
    SCOPED_TRACE(px * 1000 + py);
    EXPECT_EQ(turned.getPixel(px, py), under.getPixel(px, py));
  }
}

struct ClearCase {
  const char* what;
  std::function<void(flx::Bitmap&)> change;  // what makes the picture cover less
  double x;
  double alpha;
  int centreBlue;  // the blue of the screen's centre pixel afterwards
};

// The clear is left out only under an opaque picture over the whole screen; anywhere else last
// frame's red must be gone.
TEST(Renderer, ClearIsLeftOutOnlyUnderAWholeOpaquePicture) {
  const ClearCase cases[] = {
      {"opaque, whole screen", [](flx::Bitmap&) {}, 0, 1, 255},
      {"one pixel short on the left", [](flx::Bitmap&) {}, 1, 1, 255},
      {"one clear pixel", [](flx::Bitmap& b) { b.setPixel(400, 300, flx::Color::TRANSPARENT); }, 0, 1, 0},
      {"drawn half transparent", [](flx::Bitmap&) {}, 0, 0.5, 128},
  };
  qhtest::TestGame tg;
  auto* canvas = tg.start<Canvas>();
  flx::G::camera.bgColor = flx::Color::BLACK;
  for (const ClearCase& c : cases) {
    SCOPED_TRACE(c.what);
    shot(tg, canvas, [] { flx::render::fillRect({0, 0, 800, 600}, flx::Color(0xFFFF0000u)); });
    auto pic = std::make_shared<flx::Bitmap>(800, 600, flx::Color(0xFF0000FFu));
    c.change(*pic);
    const flx::Bitmap after = shot(tg, canvas, [&] {
      flx::Quad q = quadOf(pic->bounds());
      q.x = c.x;
      q.alpha = c.alpha;
      flx::render::quad(*pic, q);
    });
    int red = 0;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) red += after.getPixel(x, y).red() > 0 ? 1 : 0;
    }
    EXPECT_EQ(red, 0);
    EXPECT_NEAR(after.getPixel(400, 300).blue(), c.centreBlue, 1);
  }
}

// On the software renderer SDL's copy of a bitmap is made when SDL first draws it, and brought up
// to date when the bitmap has changed since: a bitmap drawn, changed and drawn again, between
// direct copies and SDL's, always draws like a fresh bitmap of the same pixels.
TEST(Renderer, SdlCopiesFollowTheBitmapThroughItsChanges) {
  struct Step {
    const char* what;
    flx::Color fill;  // the bitmap's new colour, over a darker square in its middle
    double scale;
    double angle;
    flx::Color tint;
    int width = 24;
  };
  const Step steps[] = {
      {"opaque, plain", flx::Color(0xFFE02010u), 1, 0, flx::Color::WHITE},
      {"the same, scaled: SDL's copy made now", flx::Color(0xFFE02010u), 2, 0, flx::Color::WHITE},
      {"new colour, scaled", flx::Color(0xFF20C040u), 2, 0, flx::Color::WHITE},
      {"half transparent, scaled and tinted", flx::Color(0x802040E0u), 2, 0, flx::Color(0xFFFFC080u)},
      {"wider, tinted alike: new textures", flx::Color(0x802040E0u), 2, 0, flx::Color(0xFFFFC080u), 32},
      {"half transparent, a quarter turn", flx::Color(0x80E0E020u), 1, 90, flx::Color::WHITE},
      {"opaque again, scaled", flx::Color(0xFF602080u), 2, 0, flx::Color::WHITE},
      {"opaque again, plain", flx::Color(0xFF206080u), 1, 0, flx::Color::WHITE},
  };
  qhtest::TestGame tg;
  auto* canvas = tg.start<Canvas>();
  const flx::BitmapPtr floor = floorPicture();
  const auto changing = std::make_shared<flx::Bitmap>(24, 16, flx::Color::WHITE);
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    if (changing->width() != st.width) changing->resize(st.width, 16);
    changing->fillRect(changing->bounds(), st.fill);
    changing->fillRect({8, 4, 8, 8}, st.fill.getDarkened(0.5));
    const auto draw = [&](const flx::Bitmap& b) {
      return shot(tg, canvas, [&] {
        flx::render::quad(*floor, quadOf(floor->bounds()));
        flx::Quad q = quadOf(b.bounds());
        q.x = 300;
        q.y = 200;
        q.origin.set(12, 8);
        q.scale.set(st.scale, st.scale);
        q.angle = st.angle;
        q.color = st.tint;
        flx::render::quad(b, q);
      });
    };
    const flx::Bitmap drawn = draw(*changing);
    const flx::Bitmap fresh = draw(flx::Bitmap(*changing));
    EXPECT_EQ(differing(drawn, fresh), 0);
    EXPECT_NE(differing(drawn, draw(flx::Bitmap(1, 1, flx::Color::TRANSPARENT))), 0) << "the bitmap shows";
  }
}

}  // namespace
