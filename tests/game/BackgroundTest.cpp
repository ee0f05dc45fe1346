// The backdrop: the sky's colours and place, the strips' heights, tints and parallax, the tint cache.
#include "ostrel/Background.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/G.h"
#include "engine/core/Log.h"
#include "engine/core/Make.h"
#include "engine/platform/Platform.h"
#include "engine/tiles/TileBlock.h"
#include "game/SceneryGame.h"

namespace {

using scenerytest::SceneState;
using scenerytest::SceneryGame;

// Builds a backdrop in a fresh scene and checks what it leaves there, from the pieces' positions
// to the pixels drawn. enterWith makes it while the scene is being entered, its constructor puts
// the sky and strips into that state, and membersOf sorts them out again for the tests to measure.
// Tinted images go through the shared cache flx::G::bitmap under a key of path and tint, so a test
// can look them up there or plant its own.
const std::string MOUNTAINS = "assets/images/mountains.png";

// sky stays null when the state holds no plain sprite, which is how a refused gradient shows up.
struct Built {
  flx::Sprite* sky = nullptr;
  std::vector<flx::TileBlock*> strips;
};

// The backdrop's members in the order the state holds them.
Built membersOf(const SceneState& s) {
  Built b;
  for (flx::Basic* m : s.members()) {
    // Strips are tested for first, so a TileBlock can't be taken for the sky even if it is a
    // Sprite too.
    if (auto* strip = dynamic_cast<flx::TileBlock*>(m)) {
      b.strips.push_back(strip);
    } else if (auto* sprite = dynamic_cast<flx::Sprite*>(m); sprite && !dynamic_cast<ostrel::Background*>(m)) {
      EXPECT_TRUE(b.strips.empty()) << "the sky comes before every strip";
      b.sky = sprite;
    }
  }
  return b;
}

SceneState* enterWith(SceneryGame& g, int offset, int baseOffset, const std::string& top = "#2A4070",
                      const std::string& bottom = "#6A3A80") {
  // Nothing here adds the result to the state: the pieces found later were put there by the
  // constructor.
  return g.enter([=](SceneState&) { flx::make<ostrel::Background>(MOUNTAINS, offset, baseOffset, top, bottom); });
}

// The source pixel with each channel multiplied by a grey's level.
flx::Color tinted(flx::Color source, int grey) {
  // Rounds half up: 128 under grey 0x4D (77) is 128 * 77 / 255 = 38.65, which gives 39.
  auto ch = [grey](int v) { return static_cast<int>(std::floor(v * (grey / 255.0) + 0.5)); };
  return flx::Color::fromARGB(source.alpha(), ch(source.red()), ch(source.green()), ch(source.blue()));
}

TEST(Background, SixStripsBackToFrontWithTheirHeightsTintsAndParallax) {
  SceneryGame g;
  SceneState* s = enterWith(g, 30, 100);
  const Built b = membersOf(*s);
  ASSERT_NE(b.sky, nullptr);
  ASSERT_EQ(b.strips.size(), 6u);
  EXPECT_EQ(s->members().size(), 7u) << "the backdrop object itself is not a member";

  const flx::BitmapPtr source = flx::G::bitmap.get(MOUNTAINS);
  ASSERT_TRUE(source);
  const int greys[] = {0x33, 0x4D, 0x66, 0x80, 0x99, 0xB3};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const flx::TileBlock& strip = *b.strips[static_cast<std::size_t>(i)];
    EXPECT_EQ(strip.x, 0);
    // With offset 30 and base offset 100 the back strip is at 600 - 150 - 100 = 350 and the front
    // one at 500.
    EXPECT_EQ(strip.y, 600 - (5 - i) * 30 - 100);
    EXPECT_EQ(strip.width, 3200);
    EXPECT_EQ(strip.height, 116);
    EXPECT_DOUBLE_EQ(strip.scrollFactor.x, 0.2 + 0.1 * i);
    EXPECT_EQ(strip.scrollFactor.y, 0);
    // The tinted image, repeated every 256 px and cut at the end of the strip.
    for (const auto& [px, py] : {std::pair{0, 115}, {128, 60}, {255, 100}, {3199, 115}}) {
      SCOPED_TRACE(px);
      // The source column wraps at 256, so 3199, the last one in the strip, shows column 127.
      EXPECT_EQ(strip.pixel(px, py), tinted(source->getPixel(px % 256, py), greys[i]));
    }
    EXPECT_EQ(strip.pixel(3200, 115), flx::Color::TRANSPARENT) << "the strip ends at four screens";
    // The key ends in the opaque tint as a signed 32-bit decimal: grey 0x33 repeated in three
    // channels is 0xFF333333, written -13421773.
    const std::string key = MOUNTAINS + "_color=" + std::to_string(static_cast<std::int32_t>(0xFF000000u | greys[i] * 0x010101u));
    EXPECT_TRUE(flx::G::bitmap.has(key)) << key;
  }
}

TEST(Background, SkyRunsFromTheFirstColourAtTheTopToTheSecondAndStaysOnTheScreen) {
  SceneryGame g;
  SceneState* s = enterWith(g, 30, 100, "#000000", "0xFFFFFFFF");
  const Built b = membersOf(*s);
  ASSERT_NE(b.sky, nullptr);
  EXPECT_EQ(b.sky->scrollFactor, flx::Point(0, 0));
  const flx::Bitmap& sky = *b.sky->graphic();
  ASSERT_EQ(sky.width(), 800);
  ASSERT_EQ(sky.height(), 600);
  EXPECT_EQ(sky.getPixel(0, 0), flx::Color::BLACK);
  EXPECT_EQ(sky.getPixel(799, 599), flx::Color::WHITE);
  EXPECT_EQ(sky.getPixel(0, 8), sky.getPixel(0, 15));  // bands of 8 rows
  EXPECT_NE(sky.getPixel(0, 7), sky.getPixel(0, 8));

  // Scrolled far, the sky is where it was, and the front strip has moved by 0.7 of the scroll
  // sideways and not at all up or down.
  flx::G::camera.scroll.set(1000, 120);
  g.step();
  const flx::Bitmap shot = flx::platform::readPicture();
  EXPECT_EQ(shot.getPixel(400, 5), sky.getPixel(400, 5));
  EXPECT_EQ(shot.getPixel(400, 300), sky.getPixel(400, 300));
  const flx::TileBlock& front = *b.strips.back();
  int compared = 0;
  for (int sx = 0; sx < 800; ++sx) {
    // Screen column sx shows strip column sx + 0.7 * 1000, and screen row 590 is row 90 of a strip
    // whose top is at 500.
    const flx::Color c = front.pixel(sx + 700, 590 - static_cast<int>(front.y));
    // Where the front strip isn't opaque, what lies behind shows through, so only solid pixels can
    // be compared.
    if (c.alpha() != 255) continue;
    EXPECT_EQ(shot.getPixel(sx, 590), c) << sx;
    ++compared;
  }
  // Keeps the test from passing with hardly any opaque pixels compared.
  EXPECT_GT(compared, 100);
}

TEST(Background, UnreadableGradientIsReportedAndTheStripsStillStand) {
  SceneryGame g;
  SceneState* s = enterWith(g, 30, 100, "blue-ish", "#FFFFFF");
  const Built b = membersOf(*s);
  EXPECT_EQ(b.sky, nullptr);
  EXPECT_EQ(b.strips.size(), 6u);
  EXPECT_EQ(flx::log::lines(), std::vector<std::string>{"Invalid background gradient blue-ish #FFFFFF"});
}

// A modder's backdrop larger than a strip: cut to what a strip can show, with one line, before the
// six tinted copies are made from it.
TEST(Background, AnImageLargerThanAStripIsCutToItWithOneLine) {
  struct Case {
    int width;
    int height;
    int cutWidth;
    int cutHeight;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {256, 116, 256, 116, {}},
      {512, 300, 512, 116, {"Background big.png is 512 x 300: its strips show 512 x 116 of it, the rest is cut"}},
      {4000, 116, 3200, 116, {"Background big.png is 4000 x 116: its strips show 3200 x 116 of it, the rest is cut"}},
      {5000, 2000, 3200, 116,
       {"Background big.png is 5000 x 2000: its strips show 3200 x 116 of it, the rest is cut"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    SceneryGame g;
    SceneState* s = g.enter([&c](SceneState&) {
      flx::Bitmap big(c.width, c.height, flx::Color::WHITE);
      big.setPixel(0, 0, flx::Color::RED);
      flx::G::bitmap.add("big.png", std::move(big));
      flx::log::clear();
      flx::make<ostrel::Background>("big.png", 30, 100, "#2A4070", "#6A3A80");
    });
    EXPECT_EQ(flx::log::lines(), c.lines);
    const flx::BitmapPtr image = flx::G::bitmap.get("big.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), c.cutWidth);
    EXPECT_EQ(image->height(), c.cutHeight);
    EXPECT_EQ(image->getPixel(0, 0), flx::Color::RED) << "the top-left part is kept";
    // Every strip's tinted copy is made from the cut picture.
    for (const flx::TileBlock* strip : membersOf(*s).strips) {
      EXPECT_LE(strip->graphic()->bytes(), std::uint64_t{3200} * 116 * 4);
    }
  }
}

struct StackCase {
  int offset;
  int baseOffset;
  // Expected y of each strip from back to front, 600 - (5 - i) * offset - baseOffset; for 36 and
  // 80 the first is 600 - 180 - 80 = 340.
  std::vector<int> tops;
};

TEST(Background, StripHeightsFollowOffsetAndBaseOffset) {
  const StackCase cases[] = {
      {0, 100, {500, 500, 500, 500, 500, 500}},  // all on one line; the lightest is drawn on top
      {24, -40, {520, 544, 568, 592, 616, 640}},  // pushed down, partly off the bottom
      {36, 80, {340, 376, 412, 448, 484, 520}},
  };
  SceneryGame g;
  for (const StackCase& c : cases) {
    SCOPED_TRACE(c.offset);
    const Built b = membersOf(*enterWith(g, c.offset, c.baseOffset));
    ASSERT_EQ(b.strips.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(b.strips[i]->y, c.tops[i]) << i;
  }
}

TEST(Background, TintedCopiesAreCachedByPathAndTintAndReused) {
  SceneryGame g;
  flx::BitmapPtr first;
  g.enter([&](SceneState&) {
    flx::G::bitmap.load(MOUNTAINS);
    const std::string key = ostrel::Background::bakeColors(flx::Color(0xFF333333u), MOUNTAINS);
    EXPECT_EQ(key, MOUNTAINS + "_color=-13421773");
    first = flx::G::bitmap.get(key);
    EXPECT_EQ(ostrel::Background::bakeColors(flx::Color(0xFF333333u), MOUNTAINS), key);
    EXPECT_EQ(flx::G::bitmap.get(key), first) << "a cached copy is not replaced";
  });
  ASSERT_TRUE(first);

  // A copy already in the cache under a strip's key is what that strip shows.
  g.enter([&](SceneState&) {
    // Strip 0 is tinted 0x33, so it looks under this very key and must show the planted red; strip
    // 1 has another tint, hence another key, and must not.
    flx::G::bitmap.add(MOUNTAINS + "_color=-13421773", flx::Bitmap(256, 116, flx::Color::RED));
    flx::make<ostrel::Background>(MOUNTAINS, 30, 100, "#000000", "#000000");
  });
  const Built b = membersOf(*static_cast<SceneState*>(flx::G::state()));
  ASSERT_EQ(b.strips.size(), 6u);
  EXPECT_EQ(b.strips[0]->pixel(300, 50), flx::Color::RED);
  EXPECT_NE(b.strips[1]->pixel(300, 115), flx::Color::RED);
}

}  // namespace
