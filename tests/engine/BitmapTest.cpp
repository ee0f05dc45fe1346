// Bitmap pixel operations, clipping, blending and the PNG round trip.
#include "engine/gfx/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/Log.h"

TEST(Bitmap, FillAndPixelsClipToTheBounds) {
  flx::Bitmap b(4, 3, flx::Color::BLACK);
  b.fillRect({2, 1, 10, 10}, flx::Color::RED);
  EXPECT_EQ(b.getPixel(1, 1), flx::Color::BLACK);
  EXPECT_EQ(b.getPixel(3, 2), flx::Color::RED);
  b.setPixel(-1, 0, flx::Color::WHITE);  // ignored
  b.setPixel(4, 0, flx::Color::WHITE);
  EXPECT_EQ(b.getPixel(4, 0), flx::Color::TRANSPARENT);
  EXPECT_EQ(b.getPixel(0, -1), flx::Color::TRANSPARENT);
}

TEST(Bitmap, CopyReplacesAndDrawBlends) {
  flx::Bitmap src(2, 2, flx::Color(0x80FF0000u));  // half-transparent red
  flx::Bitmap dst(3, 3, flx::Color(0xFF0000FFu));  // opaque blue
  dst.draw(src, 2, 2);  // only the top-left source pixel lands
  const flx::Color blended = dst.getPixel(2, 2);
  EXPECT_EQ(blended.alpha(), 255);
  EXPECT_NEAR(blended.red(), 128, 1);
  EXPECT_NEAR(blended.blue(), 127, 1);
  EXPECT_EQ(dst.getPixel(1, 1), flx::Color(0xFF0000FFu));
  dst.copyPixels(src, {0, 0, 2, 2}, -1, -1);  // clipped on the source side too
  EXPECT_EQ(dst.getPixel(0, 0), flx::Color(0x80FF0000u));
  EXPECT_EQ(dst.getPixel(1, 1), flx::Color(0xFF0000FFu));
}

TEST(Bitmap, ChangesSetTheDirtyFlag) {
  flx::Bitmap b(2, 2);
  b.clearDirty();
  EXPECT_FALSE(b.dirty());
  b.setPixel(0, 0, flx::Color::WHITE);
  EXPECT_TRUE(b.dirty());
}

TEST(Bitmap, PngRoundTripKeepsEveryPixel) {
  flx::Bitmap b(5, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) b.setPixel(x, y, flx::Color::fromARGB(255 - x * 40, x * 50, y * 60, 7));
  }
  const std::string path = ::testing::TempDir() + "bitmap_roundtrip.png";
  ASSERT_TRUE(b.savePng(path));
  flx::Bitmap back;
  ASSERT_TRUE(back.loadPng(path));
  ASSERT_EQ(back.width(), 5);
  ASSERT_EQ(back.height(), 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(back.getPixel(x, y), b.getPixel(x, y)) << x << "," << y;
  }
  std::remove(path.c_str());
}

TEST(Bitmap, UnreadableFileIsTracedAndLeavesTheBitmapAlone) {
  flx::log::clear();
  flx::log::setEcho(false);
  flx::Bitmap b(2, 2, flx::Color::GREEN);
  const std::string path = ::testing::TempDir() + "not_a_png.png";
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fputs("certainly not a picture", f);
  std::fclose(f);
  EXPECT_FALSE(b.loadPng(path, "assets/images/x.png"));
  EXPECT_EQ(b.width(), 2);
  ASSERT_EQ(flx::log::lines().size(), 1u);
  EXPECT_EQ(flx::log::lines()[0].rfind("image: cannot read assets/images/x.png (", 0), 0u);
  std::remove(path.c_str());
  flx::log::setEcho(true);
}
