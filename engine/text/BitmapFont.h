// The engine's built-in pixel font: fixed-size glyphs for printable ASCII, painted in any colour.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Color.h"

namespace flx {

class BitmapFont final {
 public:
  // Every glyph is a 5 x 9 mask: rows 0-6 hold capitals and digits, rows 7-8 the descenders.
  static constexpr int GLYPH_WIDTH = 5;
  static constexpr int GLYPH_HEIGHT = 9;
  // One blank column between glyphs and one blank row between lines.
  static constexpr int LETTER_SPACING = 1;
  static constexpr int LINE_SPACING = 1;

  // The one default font; built on first use and kept for the whole run (it holds no texture).
  static const BitmapFont& getDefaultFont();

  int advance() const { return GLYPH_WIDTH + LETTER_SPACING; }
  int lineHeight() const { return GLYPH_HEIGHT + LINE_SPACING; }
  // Printable ASCII (space to tilde) has its own glyph; anything else draws the box glyph.
  static bool hasGlyph(unsigned char c) { return c >= FIRST && c <= LAST; }
  // Whether the glyph for `c` sets the pixel (x, y) of its cell; outside the cell: false.
  bool pixel(unsigned char c, int x, int y) const;
  // The number of glyphs a line shows: UTF-8 continuation bytes take no cell of their own, so
  // one unknown character shows one box.
  static int cellCount(std::string_view line);
  // Width in pixels of one line (no trailing letter spacing); 0 for an empty line.
  int lineWidth(std::string_view line) const;
  // Paints one line with its top-left at (x, y); pixels outside the bitmap are dropped.
  void drawLine(Bitmap& target, std::string_view line, int x, int y, Color color) const;

 private:
  static constexpr unsigned char FIRST = 0x20;
  static constexpr unsigned char LAST = 0x7E;
  static constexpr int COUNT = LAST - FIRST + 1;
  using Mask = std::array<std::uint8_t, GLYPH_HEIGHT>;  // bit 4 is the leftmost column

  BitmapFont();
  const Mask& mask(unsigned char c) const;

  std::array<Mask, COUNT> glyphs_{};
  Mask missing_{};
};

}  // namespace flx
