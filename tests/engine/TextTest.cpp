// The pixel font's coverage and the bitmap text's layout, picture and rebuild rule.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/text/BitmapFont.h"
#include "engine/text/BitmapText.h"

namespace {

using flx::BitmapFont;
using flx::BitmapText;
using flx::Color;
using flx::TextAlign;
using flx::TextLayout;

const BitmapFont& font() { return BitmapFont::getDefaultFont(); }

// Flattens a glyph into one string, row by row, so two characters have equal keys exactly when
// their pictures match pixel for pixel. That lets the tests compare glyphs with == and collect
// them in a set.
std::string glyphKey(unsigned char c) {
  std::string key;
  for (int y = 0; y < BitmapFont::GLYPH_HEIGHT; ++y)
    for (int x = 0; x < BitmapFont::GLYPH_WIDTH; ++x) key += font().pixel(c, x, y) ? '#' : '.';
  return key;
}

TEST(BitmapFont, EveryPrintableCharacterHasItsOwnGlyph) {
  const std::string blank = glyphKey(' ');
  EXPECT_EQ(blank.find('#'), std::string::npos);
  const std::string box = glyphKey(0x01);
  std::set<std::string> seen;
  // Space is left out because it is meant to be blank. The range '!' to '~' is 94 characters.
  for (unsigned char c = '!'; c <= '~'; ++c) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c)));
    const std::string key = glyphKey(c);
    EXPECT_NE(key, blank) << "no pixels";
    EXPECT_NE(key, box) << "drawn as the missing-glyph box";
    EXPECT_TRUE(seen.insert(key).second) << "same picture as another character";
  }
}

TEST(BitmapFont, CapitalsSitOnTheBaselineAndDescendersDropBelowIt) {
  auto rowUsed = [](unsigned char c, int y) {
    for (int x = 0; x < BitmapFont::GLYPH_WIDTH; ++x)
      if (font().pixel(c, x, y)) return true;
    return false;
  };
  for (unsigned char c : std::string("AHMZ09")) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c)));
    EXPECT_TRUE(rowUsed(c, 0));
    EXPECT_TRUE(rowUsed(c, 6));
    // Row 6 is the last row of a capital or digit, so row 7 is the first one below the baseline.
    EXPECT_FALSE(rowUsed(c, 7));
  }
  for (unsigned char c : std::string("gjpqy")) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c)));
    // Either row will do, so a descender need not reach the lowest row.
    EXPECT_TRUE(rowUsed(c, 7) || rowUsed(c, 8));
  }
}

TEST(BitmapFont, UnknownCharactersShowOneBoxPerCharacter) {
  // "é" is two bytes of UTF-8 but one character on screen.
  EXPECT_EQ(BitmapFont::cellCount("a\xC3\xA9z"), 3);
  // Three cells, less the spacing after the last one, which is not part of the width.
  EXPECT_EQ(font().lineWidth("a\xC3\xA9z"), 3 * font().advance() - BitmapFont::LETTER_SPACING);
  // A byte above ASCII and a tab have nothing in common but lacking a glyph, so equal keys mean
  // both fall back to the same picture.
  EXPECT_EQ(glyphKey(0xC3), glyphKey('\t'));
  EXPECT_EQ(font().lineWidth(""), 0);
}

// One layout and its expected result. fieldWidth counts only when autoSize is off. lineX has one
// entry per expected line, so its size also fixes the expected line count and height.
struct AlignCase {
  const char* text;
  bool autoSize;
  int fieldWidth;
  TextAlign alignment;
  int pictureWidth;
  std::vector<int> lineX;
};

TEST(TextLayout, PlacesEachLineByItsAlignment) {
  const int a = font().advance();
  const int w1 = a - 1;      // one character
  const int w3 = 3 * a - 1;  // three characters
  // With a as the advance, the centred "x" under "abc" starts at ((3a - 1) - (a - 1)) / 2 = a, and
  // the right-aligned one at 2a. In the "ab\r\nc" case a carriage return that took a cell would
  // widen the picture from 2a - 1 to 3a - 1.
  const AlignCase cases[] = {
      {"abc", true, 0, TextAlign::LEFT, w3, {0}},
      {"abc", true, 0, TextAlign::RIGHT, w3, {0}},
      {"abc\nx", true, 0, TextAlign::LEFT, w3, {0, 0}},
      {"abc\nx", true, 0, TextAlign::CENTER, w3, {0, (w3 - w1) / 2}},
      {"abc\nx", true, 0, TextAlign::RIGHT, w3, {0, w3 - w1}},
      {"x", false, 40, TextAlign::CENTER, 40, {(40 - w1) / 2}},
      {"x", false, 40, TextAlign::RIGHT, 40, {40 - w1}},
      // Wider than the field: the start stays in view whatever the alignment.
      {"abc", false, 10, TextAlign::RIGHT, 10, {0}},
      {"abc", false, 10, TextAlign::CENTER, 10, {0}},
      {"ab\r\nc", true, 0, TextAlign::RIGHT, 2 * a - 1, {0, a}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TextLayout l = TextLayout::compute(font(), c.text, c.autoSize, c.fieldWidth, c.alignment);
    EXPECT_EQ(l.width, c.pictureWidth);
    // Stops here on a mismatch, since the loop below indexes l.lines by the expected count.
    ASSERT_EQ(l.lines.size(), c.lineX.size());
    for (std::size_t i = 0; i < c.lineX.size(); ++i) EXPECT_EQ(l.lines[i].x, c.lineX[i]);
    // Line spacing lies between lines only, so the last line adds none.
    EXPECT_EQ(l.height, static_cast<int>(c.lineX.size()) * font().lineHeight() -
                            BitmapFont::LINE_SPACING);
  }
  // Empty text gives no lines at all, not one blank line. The height formula above would turn
  // negative here, so zero is a case of its own.
  const TextLayout empty = TextLayout::compute(font(), "", true, 0, TextAlign::LEFT);
  EXPECT_TRUE(empty.lines.empty());
  EXPECT_EQ(empty.width, 0);
  EXPECT_EQ(empty.height, 0);
  // A trailing break starts a blank line of its own.
  EXPECT_EQ(TextLayout::compute(font(), "a\n", true, 0, TextAlign::LEFT).lines.size(), 2u);
}

TEST(BitmapText, PaintsTheGlyphsInTheTextColour) {
  BitmapText t(0, 0, "A");
  t.textColor = 0xFF3366CC;
  t.refresh();
  ASSERT_NE(t.graphic(), nullptr);
  const flx::Bitmap& pic = *t.graphic();
  // Without a border, a single character's picture is exactly the glyph cell, with no letter or
  // line spacing around it.
  ASSERT_EQ(pic.width(), BitmapFont::GLYPH_WIDTH);
  ASSERT_EQ(pic.height(), BitmapFont::GLYPH_HEIGHT);
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      EXPECT_EQ(pic.getPixel(x, y).argb, font().pixel('A', x, y) ? 0xFF3366CCu : 0u);
    }
  t.useTextColor = false;
  t.refresh();
  // The picture is fetched again instead of through pic, because refresh() may have replaced it.
  // Pixel (0, 1) has to be a lit one of 'A' for the white to show.
  EXPECT_EQ(t.graphic()->getPixel(0, 1).argb, Color::WHITE.argb);
}

TEST(BitmapText, ShadowSitsBehindTheGlyphsOnePixelDownAndRight) {
  BitmapText t(0, 0, "T");
  t.borderStyle = flx::TextBorder::SHADOW;
  t.borderColor = 0xFF102030;
  t.refresh();
  const flx::Bitmap& pic = *t.graphic();
  // One extra column and row make room for the shadow. Without them its right and bottom edges
  // would be cut off.
  ASSERT_EQ(pic.width(), BitmapFont::GLYPH_WIDTH + 1);
  ASSERT_EQ(pic.height(), BitmapFont::GLYPH_HEIGHT + 1);
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      const bool glyph = font().pixel('T', x, y);
      // Steps back by the shadow's offset. This asks for column or row -1, and for cells past the
      // far edge, so it relies on pixel() answering false outside the glyph.
      const bool shadow = font().pixel('T', x - 1, y - 1);
      // The glyph is tested first because it covers the shadow wherever both are lit.
      const std::uint32_t expected = glyph ? 0xFFFFFFFFu : shadow ? 0xFF102030u : 0u;
      EXPECT_EQ(pic.getPixel(x, y).argb, expected);
    }
  EXPECT_EQ(t.width, BitmapFont::GLYPH_WIDTH + 1);
}

TEST(BitmapText, RebuildsOnlyWhenASettingChanges) {
  BitmapText t(0, 0, "Arrows: 5");
  // Counts from here, as the constructor may already have built the picture.
  const unsigned first = t.rebuilds();
  for (int i = 0; i < 10; ++i) {
    // Assigning an equal string must not count as a change, since game code may set its labels
    // each frame.
    t.text = "Arrows: 5";
    t.update(1.0 / 60);
    t.updateHitbox();
  }
  EXPECT_EQ(t.rebuilds(), first);
  t.text = "Arrows: 4";
  t.refresh();
  EXPECT_EQ(t.rebuilds(), first + 1);
  t.alignment = TextAlign::RIGHT;
  t.refresh();
  t.textColor = Color::RED;
  t.refresh();
  t.scale.set(2, 2);
  t.refresh();
  // Text, alignment, colour and scale each cost one rebuild, which makes four.
  EXPECT_EQ(t.rebuilds(), first + 4);
}

// Where the left and top edges of the drawn picture land in the world.
double drawnLeft(const BitmapText& t) {
  // Scaling happens about the origin, which moves the left edge by origin - origin * scale. At
  // scale 2 with origin 12 that is -12, so offset must be -12 for the edge to stay at x.
  return t.x - t.offset.x + t.origin.x - t.origin.x * t.scale.x;
}
double drawnTop(const BitmapText& t) {
  return t.y - t.offset.y + t.origin.y - t.origin.y * t.scale.y;
}

TEST(BitmapText, ScaledTextKeepsItsCornerWhenTheTextChanges) {
  BitmapText one(10, 20, "Back");
  BitmapText two(10, 20, "Back");
  two.scale.set(2, 2);
  // Takes the new scale into width, height and offset, which the checks below read.
  two.updateHitbox();
  EXPECT_DOUBLE_EQ(two.width, 2 * one.width);
  EXPECT_DOUBLE_EQ(two.height, 2 * one.height);
  EXPECT_DOUBLE_EQ(drawnLeft(two), 10);
  EXPECT_DOUBLE_EQ(drawnTop(two), 20);

  two.text = "Shotbow and more";
  // The longer text changes the picture's size. If origin and offset did not change together, the
  // left edge would drift away from 10.
  two.refresh();
  EXPECT_DOUBLE_EQ(two.width, 2 * font().lineWidth("Shotbow and more"));
  EXPECT_DOUBLE_EQ(drawnLeft(two), 10);
  EXPECT_DOUBLE_EQ(drawnTop(two), 20);
}

TEST(BitmapText, EmptyTextHasNoWidthAndDrawsNothing) {
  BitmapText t(5, 5, "Bow");
  EXPECT_GT(t.width, 0);
  t.text.clear();
  // The string was emptied in place with no refresh(), so updateHitbox() alone must notice and
  // bring the size to zero.
  t.updateHitbox();
  EXPECT_EQ(t.width, 0);
  EXPECT_EQ(t.height, 0);
  // A sprite without a picture would draw a white box; empty text must not.
  BitmapText none(5, 5, "");
  none.draw();
  // Checked after draw(), so drawing must not have created a picture either.
  EXPECT_EQ(none.graphic(), nullptr);
}

}  // namespace
