// Gradient pictures: end colours, bands, and runs through several colours.
#include "engine/gfx/Gradient.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using flx::Color;
using flx::Gradient;

// Checks gradients both as bitmaps cut into bands of rows and as plain colour arrays. The first
// and last entries must be exactly the end colours, with the steps between spread evenly. Here 600
// rows give 75 bands, so band 0 is pure black and band 74, rows 592 to 599, pure white.
TEST(Gradient, BlackToWhiteInBandsOfEightRows) {
  const flx::Bitmap sky = Gradient::createGradientBitmap(800, 600, {Color::BLACK, Color::WHITE}, 8);
  ASSERT_EQ(sky.width(), 800);
  ASSERT_EQ(sky.height(), 600);
  EXPECT_EQ(sky.getPixel(0, 0), Color::BLACK);
  EXPECT_EQ(sky.getPixel(799, 7), Color::BLACK);
  EXPECT_EQ(sky.getPixel(0, 599), Color::WHITE);
  EXPECT_EQ(sky.getPixel(799, 592), Color::WHITE);
  std::set<std::uint32_t> shades;
  int previous = -1;
  for (int row = 0; row < 600; ++row) {
    const Color c = sky.getPixel(0, row);
    shades.insert(c.argb);
    // Every row of a band is the band's colour, across the whole width.
    EXPECT_EQ(c, sky.getPixel(799, row - row % 8)) << row;
    EXPECT_GE(c.red(), previous) << row;
    previous = c.red();
  }
  EXPECT_EQ(shades.size(), 75u);  // 600 / 8 bands, each its own shade
}

TEST(Gradient, LastBandIsCutShortAndStillTheLastColour) {
  // 20 rows make bands of 8, 8 and 4. The blue end is 0xFE because its half, 0x7F, is exact.
  const flx::Bitmap b = Gradient::createGradientBitmap(2, 20, {0xFF000000u, 0xFF0000FEu}, 8);
  EXPECT_EQ(b.getPixel(0, 0).argb, 0xFF000000u);
  EXPECT_EQ(b.getPixel(0, 8).argb, 0xFF00007Fu);  // the middle of three bands
  EXPECT_EQ(b.getPixel(0, 15).argb, 0xFF00007Fu);
  EXPECT_EQ(b.getPixel(0, 16).argb, 0xFF0000FEu);
  EXPECT_EQ(b.getPixel(1, 19).argb, 0xFF0000FEu);
}

TEST(Gradient, ArrayRunsThroughEveryColour) {
  // Five entries over three colours sit a quarter apart: entry 1 is halfway from red to blue and
  // entry 2 is blue itself.
  const auto three = Gradient::createGradientArray(5, {Color::RED, Color::BLUE, Color::WHITE});
  ASSERT_EQ(three.size(), 5u);
  EXPECT_EQ(three[0], Color::RED);
  EXPECT_EQ(three[1], Color::interpolate(Color::RED, Color::BLUE, 0.5));
  EXPECT_EQ(three[2], Color::BLUE);
  EXPECT_EQ(three[4], Color::WHITE);
  EXPECT_EQ(Gradient::createGradientArray(3, {Color::CYAN}), std::vector<Color>(3, Color::CYAN));
  // With a single entry there is no span to divide, and the first colour wins.
  EXPECT_EQ(Gradient::createGradientArray(1, {Color::RED, Color::BLUE}), std::vector<Color>{Color::RED});
  EXPECT_EQ(Gradient::createGradientArray(2, {}), std::vector<Color>(2, Color::TRANSPARENT));
  EXPECT_TRUE(Gradient::createGradientArray(0, {Color::RED}).empty());
}

}  // namespace
