// Bitmap pixel operations, clipping, blending and the PNG round trip.
#include "engine/gfx/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/gfx/BitmapCache.h"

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

TEST(Bitmap, MovesTakeThePixelsWithoutCopying) {
  flx::Bitmap b(64, 32, flx::Color::RED);
  const std::uint32_t* pixels = std::as_const(b).data();
  flx::Bitmap moved(std::move(b));
  EXPECT_EQ(std::as_const(moved).data(), pixels);
  EXPECT_EQ(moved.width(), 64);
  EXPECT_TRUE(b.empty());  // NOLINT(bugprone-use-after-move): the moved-from state is part of the contract
  flx::Bitmap assigned(2, 2);
  assigned = std::move(moved);
  EXPECT_EQ(std::as_const(assigned).data(), pixels);
  EXPECT_EQ(assigned.getPixel(63, 31), flx::Color::RED);
  // The cache keeps the very buffer it is handed.
  flx::BitmapCache cache;
  const flx::BitmapPtr stored = cache.add("moved", std::move(assigned));
  EXPECT_EQ(std::as_const(*stored).data(), pixels);
}

namespace {
// PNG signature and an IHDR chunk declaring w x h, with nothing after it.
std::string pngHeader(std::uint32_t w, std::uint32_t h) {
  std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (std::uint32_t v : {w, h}) {
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
  }
  return s + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}
}  // namespace

// Images the game does not ship, or whose header asks for too much or for nothing, are refused
// before decoding: one line naming the file, and the placeholder stands in.
TEST(Bitmap, RefusedImagesGiveOneLineAndThePlaceholder) {
  struct Case {
    const char* file;
    std::string bytes;  // empty: a directory of that name
    const char* reason;
  };
  // A whole, valid 1 x 1 GIF: SDL_image would decode it by its content whatever the name.
  const std::string gif("GIF89a\x01\0\x01\0\x80\0\0\0\0\0\xff\xff\xff,\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0;", 35);
  const Case cases[] = {
      {"gif.png", gif, "not a PNG image"},
      {"huge.png", pngHeader(9000, 16), "9000 x 16 is larger than 8192 x 8192"},
      {"tall.png", pngHeader(16, 20000), "16 x 20000 is larger than 8192 x 8192"},
      {"empty.png", pngHeader(0, 0), "empty picture (0 x 0)"},
      // A chunk that claims more than the file holds: the decoder would read past the end forever.
      {"cut.png", pngHeader(1, 1) + std::string("\0\0\0\x73sRGB\x0bIAT", 12), "damaged PNG (a chunk runs past the end"},
      {"no-end.png", pngHeader(1, 1), "damaged PNG (the file ends before its last chunk)"},
      {"folder.png", "", "not a file"},
      // Within the sides' limit, but the cache's budget (less the placeholders of the rows
      // above) could not hold it: refused before the decoder spends the memory.
      {"over-budget.png", pngHeader(8192, 8192), "8192 x 8192 would take 256 MB, not under the 255 MB left for images"},
  };
  const std::string root = ::testing::TempDir() + "refused_images/";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  flx::assets::setRoot(root);
  flx::log::setEcho(false);
  flx::BitmapCache cache;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.bytes.empty()) {
      std::filesystem::create_directories(root + c.file);
    } else {
      std::ofstream(root + c.file, std::ios::binary) << c.bytes;
    }
    flx::log::clear();
    const flx::BitmapPtr b = cache.load(c.file);
    cache.load(c.file);  // the placeholder is cached: no second line
    ASSERT_EQ(flx::log::lines().size(), 1u);
    EXPECT_EQ(flx::log::lines()[0].rfind(std::string("image: cannot read ") + c.file + " (" + c.reason, 0), 0u)
        << flx::log::lines()[0];
    ASSERT_EQ(b->width(), 16);
    EXPECT_EQ(b->getPixel(0, 0), flx::Color::MAGENTA);
  }
  flx::log::setEcho(true);
  flx::assets::setRoot("");
}

// The budget counts what the cache already holds: a picture that fits alone is refused once
// others have taken the room, and a cache that is let go gives the room back.
TEST(BitmapCache, ImagesTogetherStayUnderTheBudget) {
  const std::string root = ::testing::TempDir() + "budget_images/";
  std::filesystem::create_directories(root);
  std::ofstream(root + "wide.png", std::ios::binary) << pngHeader(8192, 6144);  // 192 MB decoded
  flx::assets::setRoot(root);
  flx::log::setEcho(false);
  flx::log::clear();
  flx::BitmapCache cache;
  cache.add("held", flx::Bitmap(4096, 4096 + 1));  // a little over 64 MB
  EXPECT_GT(cache.bytes(), std::uint64_t{64} << 20);
  cache.load("wide.png");
  ASSERT_EQ(flx::log::lines().size(), 1u);
  EXPECT_EQ(flx::log::lines()[0],
            "image: cannot read wide.png (8192 x 6144 would take 192 MB, not under the 191 MB left for images)");
  cache.clear();
  EXPECT_EQ(cache.bytes(), 0u);
  flx::log::clear();
  cache.load("wide.png");
  ASSERT_EQ(flx::log::lines().size(), 1u);
  // Room enough now: the header passes and the file is found to hold no picture.
  EXPECT_NE(flx::log::lines()[0].find("damaged PNG"), std::string::npos) << flx::log::lines()[0];
  flx::log::setEcho(true);
  flx::assets::setRoot("");
}
