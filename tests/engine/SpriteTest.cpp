// Sprites: sheets cut into frames, the hitbox rule, and what the renderer actually puts on screen.
#include "engine/core/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/G.h"
#include "engine/core/Log.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/Platform.h"
#include "support/TestGame.h"

namespace {
// A 3 x 2 sheet of 4 x 5 frames; frame n is filled with colour 0xFF0000nn + n.
flx::BitmapPtr sheet() {
  flx::Bitmap b(12, 10);
  // Frame f sits in column f % 3 and row f / 3, so frame 4 starts at (4, 5) and is filled with
  // 0xFF101004. The low byte of a pixel then tells which frame it came from, which the stamp and
  // draw tests rely on.
  for (int f = 0; f < 6; ++f) b.fillRect({(f % 3) * 4, (f / 3) * 5, 4, 5}, flx::Color(0xFF101000u + static_cast<unsigned>(f)));
  return flx::G::bitmap.add("test:sheet", b);
}

// Holds its sprite as a plain member, so a test can reach it through the pointer that
// start<OneSprite>() returns and set it up before the step whose picture it reads.
class OneSprite final : public flx::State {
 public:
  void create() override { add(&sprite); }
  flx::Sprite sprite;
};
}  // namespace

TEST(Sprite, AnimatedSheetIsCutLeftToRightTopToBottom) {
  qhtest::TestGame tg;
  flx::Sprite s;
  s.loadBitmap(sheet(), true, 4, 5);
  // 12 / 4 = 3 columns by 10 / 5 = 2 rows.
  EXPECT_EQ(s.numFrames(), 6);
  EXPECT_EQ(s.width, 4);
  EXPECT_EQ(s.height, 5);
  // The origin is the middle of one frame, not of the sheet, and keeps the half pixel: 5 / 2 =
  // 2.5.
  EXPECT_EQ(s.origin, flx::Point(2, 2.5));
  // Frame 4 is column 1, row 1, so its corner is at (4, 5). Index 99 falls back to frame 5, in
  // column 2 of the same row.
  EXPECT_EQ(s.frameRect(4), (flx::IntRect{4, 5, 4, 5}));
  EXPECT_EQ(s.frameRect(99), (flx::IntRect{8, 5, 4, 5})) << "clamped to the last frame";
}

// A sheet far larger than its frames (a modder's picture where a strip of frames was meant) is
// cut in the cache to the frames a sprite can draw, with one line; a sheet within the cap is left
// as it is.
TEST(Sprite, ASheetOfTooManyFramesIsCutToTheCapWithOneLine) {
  struct Case {
    int width;
    int height;
    int cutWidth;
    int cutHeight;
    std::string line;
  };
  // The cut keeps whole rows where it can: 2300 / 23 gives 100 columns, and 256 / 100 leaves 2
  // rows, so the height becomes 2 x 30 = 60 and 200 frames remain. A sheet of a single row is cut
  // in width instead: 256 x 23 = 5888. The first sheet holds 68 frames and stays whole.
  const Case cases[] = {
      {391, 120, 391, 120, ""},  // the player's sheet: 17 x 4 frames of 23 x 30
      {2300, 3000, 2300, 60, "image: test:big holds 10000 frames of 23 x 30; a sprite draws at most 256, the rest is cut"},
      {8000, 30, 5888, 30, "image: test:big holds 347 frames of 23 x 30; a sprite draws at most 256, the rest is cut"},
  };
  // The echo switch is global and not part of TestGame, so it is set back by hand at the end of
  // the test.
  flx::log::setEcho(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    qhtest::TestGame tg;
    flx::Bitmap big(c.width, c.height, flx::Color::WHITE);
    // Marks the top left corner, so the check below can tell that the cut kept the start of the
    // sheet and not some other piece.
    big.setPixel(0, 0, flx::Color::RED);
    flx::G::bitmap.add("test:big", std::move(big));
    // Cleared after the sheet is added, so the lines compared below come from the two loads alone.
    flx::log::clear();
    flx::Sprite first;
    first.loadGraphic("test:big", true, 23, 30);
    flx::Sprite second;
    second.loadGraphic("test:big", true, 23, 30, true);  // a private copy, made of the cut sheet
    // The whole list is compared, so a second line from the second sprite would fail. That sprite
    // already finds the cut sheet in the cache.
    EXPECT_EQ(flx::log::lines(), c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
    for (const flx::Sprite* s : {&first, &second}) {
      EXPECT_EQ(s->graphic()->width(), c.cutWidth);
      EXPECT_EQ(s->graphic()->height(), c.cutHeight);
      EXPECT_LE(s->numFrames(), flx::Sprite::MAX_SHEET_FRAMES);
      EXPECT_EQ(s->graphic()->getPixel(0, 0), flx::Color::RED) << "the first frames are kept";
    }
  }
  flx::log::setEcho(true);
}

// A sheet smaller than one of its frames draws as blobs: said once for each sheet, however many
// sprites are made of it. A missing file has its own line (and the check) already.
TEST(Sprite, ASheetSmallerThanOneFrameIsNamedOnce) {
  // The sheets are too small in both directions, in height only and in width only; the last is
  // exactly one frame and must stay quiet.
  const struct {
    const char* key;
    int width;
    int height;
    std::string line;
  } cases[] = {
      {"test:tiny", 5, 5, "image: test:tiny is 5 x 5, smaller than one frame (14 x 30): its sprites draw what there is"},
      {"test:flat", 300, 5, "image: test:flat is 300 x 5, smaller than one frame (14 x 30): its sprites draw what there is"},
      {"test:narrow", 10, 60, "image: test:narrow is 10 x 60, smaller than one frame (14 x 30): its sprites draw what there is"},
      {"test:one-frame", 14, 30, ""},
  };
  flx::log::setEcho(false);
  qhtest::TestGame tg;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    flx::G::bitmap.add(c.key, flx::Bitmap(c.width, c.height, flx::Color::WHITE));
    flx::log::clear();
    // Three sprites of one sheet, and still a single line is expected after the loop.
    for (int i = 0; i < 3; ++i) {
      flx::Sprite s;
      s.loadGraphic(c.key, true, 14, 30);
    }
    EXPECT_EQ(flx::log::lines(), c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
  }
  flx::log::clear();
  flx::Sprite missing;
  // The placeholder is only 16 pixels wide, narrower than the 23 asked for, yet the line about
  // small sheets must not join the one about the missing file.
  missing.loadGraphic("tests/no/such/sheet.png", true, 23, 30);
  EXPECT_EQ(flx::log::lines(), std::vector<std::string>{"image: cannot read tests/no/such/sheet.png (missing)"});
  flx::log::setEcho(true);
}

// The hitbox takes the size of the scale without its sign: |-2| x 20 = 40 and 0.5 x 10 = 5. The
// offset is half of what the frame loses, (20 - 40) / 2 = -10 and (10 - 5) / 2 = 2.5, which keeps
// the box centred on the scaled picture. The origin stays at the middle of the unscaled frame.
TEST(Sprite, UpdateHitboxFollowsTheScale) {
  qhtest::TestGame tg;
  flx::Sprite s;
  s.makeGraphic(20, 10, flx::Color::WHITE);
  s.scale.set(-2, 0.5);
  s.updateHitbox();
  EXPECT_EQ(s.width, 40);
  EXPECT_EQ(s.height, 5);
  EXPECT_EQ(s.offset, flx::Point(-10, 2.5));
  EXPECT_EQ(s.origin, flx::Point(10, 5));
}

TEST(Sprite, SetGraphicSizeKeepsTheAspectWhenOneSideIsZero) {
  qhtest::TestGame tg;
  flx::Sprite s;
  s.makeGraphic(20, 10, flx::Color::WHITE);
  // The height is left at zero, so the vertical scale follows the horizontal one: 40 / 20 = 2 for
  // both.
  s.setGraphicSize(40);
  EXPECT_EQ(s.scale, flx::Point(2, 2));
  // Measured against the 20 x 10 frame and not the size already scaled: 10 / 20 = 0.5 and 30 / 10
  // = 3.
  s.setGraphicSize(10, 30);
  EXPECT_EQ(s.scale, flx::Point(0.5, 3));
}

TEST(Sprite, StampDrawsTheOtherSpritesCurrentFrame) {
  qhtest::TestGame tg;
  flx::Sprite canvas, brush;
  // Asks for a bitmap of its own, because stamp() writes into it and a shared one would change for
  // other sprites too.
  canvas.makeGraphic(10, 10, flx::Color::BLACK, true);
  brush.loadBitmap(sheet(), true, 4, 5);
  brush.animation.frameIndex = 4;
  canvas.stamp(brush, 3, 2);
  // A 4 x 5 frame stamped at (3, 2) covers x 3 to 6 and y 2 to 6. The two probes are its opposite
  // corners, and (7, 2) is the first pixel to its right.
  EXPECT_EQ(canvas.graphic()->getPixel(3, 2), flx::Color(0xFF101004u));
  EXPECT_EQ(canvas.graphic()->getPixel(6, 6), flx::Color(0xFF101004u));
  EXPECT_EQ(canvas.graphic()->getPixel(7, 2), flx::Color::BLACK);
  EXPECT_TRUE(canvas.graphic()->dirty());
}

TEST(Sprite, MakeGraphicSharesUnlessUnique) {
  qhtest::TestGame tg;
  flx::Sprite a, b, c;
  a.makeGraphic(8, 8, flx::Color::RED);
  b.makeGraphic(8, 8, flx::Color::RED);
  c.makeGraphic(8, 8, flx::Color::RED, true);
  // Compares pointers, not pixels: equal size and colour give the very same bitmap unless a unique
  // one is asked for.
  EXPECT_EQ(a.graphic(), b.graphic());
  EXPECT_NE(a.graphic(), c.graphic());
}

TEST(Sprite, MissingImageTracesOnceAndShowsThePlaceholder) {
  qhtest::TestGame tg;
  flx::log::clear();
  flx::log::setEcho(false);
  flx::Sprite a, b;
  a.loadGraphic("assets/images/no_such_picture.png");
  b.loadGraphic("assets/images/no_such_picture.png");
  // Two loads of the same path leave one line. The assertion stops the test here if there is none,
  // since the next check reads the first element.
  ASSERT_EQ(flx::log::lines().size(), 1u);
  EXPECT_EQ(flx::log::lines()[0], "image: cannot read assets/images/no_such_picture.png (missing)");
  EXPECT_EQ(a.width, 16);
  EXPECT_EQ(a.graphic()->getPixel(0, 0), flx::Color::MAGENTA);
  flx::log::setEcho(true);
}

// The frame's left edge on screen is x - offset.x - scroll.x * scrollFactor.x, and likewise for y.
// The scrolled case gives 100 - 30 = 70, and with a factor of 0 the scroll drops out.
struct DrawCase {
  const char* what;
  double x, y;
  flx::Point offset, scroll, scrollFactor, scale;
  bool flipX;
  int probeX, probeY;       // a screen pixel that must show frame colour `frame`
  int frame;
  int emptyX, emptyY;       // a screen pixel that must stay background
};
// In the scaled case the origin (2, 2.5) stays in place, so the left edge is 100 + 2 - 2 x 2 = 98
// and the top is 50 + 2.5 - 2 x 2.5 = 47.5. The probe takes row 48, the first one fully covered,
// and column 97 is just outside.
const DrawCase kDrawCases[] = {
    {"plain", 100, 50, {0, 0}, {0, 0}, {1, 1}, {1, 1}, false, 100, 50, 0, 99, 50},
    {"offset", 100, 50, {2, 1}, {0, 0}, {1, 1}, {1, 1}, false, 98, 49, 0, 102, 50},
    {"scrolled", 100, 50, {0, 0}, {30, 10}, {1, 1}, {1, 1}, false, 70, 40, 0, 100, 50},
    {"fixed on screen", 100, 50, {0, 0}, {30, 10}, {0, 0}, {1, 1}, false, 100, 50, 0, 70, 40},
    {"scaled about the centre", 100, 50, {0, 0}, {0, 0}, {1, 1}, {2, 2}, false, 98, 48, 0, 97, 50},
};

TEST(Sprite, DrawPlacesTheFrameOnScreen) {
  for (const auto& c : kDrawCases) {
    SCOPED_TRACE(c.what);
    qhtest::TestGame tg;
    auto* st = tg.start<OneSprite>();
    flx::Sprite& s = st->sprite;
    s.loadBitmap(sheet(), true, 4, 5);
    s.setPosition(c.x, c.y);
    s.offset = c.offset;
    s.scrollFactor = c.scrollFactor;
    s.scale = c.scale;
    s.flipX = c.flipX;
    s.moves = false;
    // Set after start(), because a switch gives the new state a default camera and would undo it.
    flx::G::camera.scroll = c.scroll;
    flx::G::camera.bgColor = flx::Color::BLACK;
    tg.step();
    const flx::Bitmap pic = flx::platform::readPicture();
    EXPECT_EQ(pic.getPixel(c.probeX, c.probeY), flx::Color(0xFF101000u + static_cast<unsigned>(c.frame)));
    EXPECT_EQ(pic.getPixel(c.emptyX, c.emptyY), flx::Color::BLACK);
  }
}

TEST(Sprite, MirroredAndRotatedFramesAreDrawnTransformed) {
  qhtest::TestGame tg;
  auto* st = tg.start<OneSprite>();
  flx::Sprite& s = st->sprite;
  // Left half red, right half green: mirroring swaps them about the centre.
  flx::Bitmap two(4, 2, flx::Color::RED);
  two.fillRect({2, 0, 2, 2}, flx::Color(0xFF00FF00u));
  s.loadBitmap(flx::G::bitmap.add("test:two", two));
  s.setPosition(10, 10);
  s.moves = false;
  s.flipX = true;
  tg.step();
  flx::Bitmap pic = flx::platform::readPicture();
  EXPECT_EQ(pic.getPixel(10, 10), flx::Color(0xFF00FF00u));
  EXPECT_EQ(pic.getPixel(13, 10), flx::Color::RED);
  // The mirrored sprite is the one quad that needs the transformed path.
  EXPECT_EQ(flx::render::counters().transformed, 1u);

  s.flipX = false;
  s.angle = 180;  // half a turn about the centre mirrors both ways
  tg.step();
  pic = flx::platform::readPicture();
  EXPECT_EQ(pic.getPixel(10, 10), flx::Color(0xFF00FF00u));
  EXPECT_EQ(pic.getPixel(13, 11), flx::Color::RED);

  s.angle = 0;
  // The count falls from 1 to 0, so the counters describe the last frame and do not add up over
  // the steps.
  tg.step();
  EXPECT_EQ(flx::render::counters().transformed, 0u) << "plain quads take the plain copy";
  EXPECT_EQ(flx::render::counters().quads, 1u);
}

TEST(Sprite, ChangedPixelsReachTheScreenAfterTheDirtyFlag) {
  qhtest::TestGame tg;
  auto* st = tg.start<OneSprite>();
  flx::Sprite& s = st->sprite;
  // Unique, because the test repaints the pixels and a shared red square must not change with
  // them.
  s.makeGraphic(2, 2, flx::Color::RED, true);
  s.moves = false;
  tg.step();
  EXPECT_EQ(flx::platform::readPicture().getPixel(0, 0), flx::Color::RED);
  // Nothing here sets the dirty flag by hand; asking for the pixels and filling them has to be
  // enough for the next frame to show the change.
  s.pixels()->fill(flx::Color::BLUE);
  tg.step();
  EXPECT_EQ(flx::platform::readPicture().getPixel(0, 0), flx::Color::BLUE);
  // One upload in the second frame: the changed bitmap and nothing else.
  EXPECT_EQ(flx::render::counters().uploads, 1u);
}

TEST(Sprite, AlphaAndTintReachTheScreen) {
  qhtest::TestGame tg;
  auto* st = tg.start<OneSprite>();
  flx::Sprite& s = st->sprite;
  s.makeGraphic(2, 2, flx::Color::WHITE);
  s.moves = false;
  s.color = flx::Color(0xFF00FF00u);
  s.alpha = 0.5;
  tg.step();
  const flx::Color p = flx::platform::readPicture().getPixel(0, 0);
  EXPECT_EQ(p.red(), 0);
  // White tinted green is 255, and half of that over the default black background is about 128.
  // The margin of 2 leaves room for rounding.
  EXPECT_NEAR(p.green(), 128, 2);
}
