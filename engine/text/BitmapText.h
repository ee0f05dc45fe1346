// A sprite showing a string in the pixel font, laid out again only when its text or settings change.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Sprite.h"
#include "engine/gfx/Color.h"
#include "engine/text/BitmapFont.h"

namespace flx {

enum class TextAlign { LEFT, CENTER, RIGHT };
// SHADOW repeats every glyph in borderColor one pixel down and right, behind it, so light text
// stays readable on light ground; the picture grows by that pixel.
enum class TextBorder { NONE, SHADOW };

// Where each line of a text goes inside its picture, in unscaled font pixels.
struct TextLayout {
  struct Line {
    std::string text;
    int x = 0;      // left edge of the line inside the picture
    int width = 0;  // the line's own width
  };
  std::vector<Line> lines;
  int width = 0;   // the picture: the widest line (autoSize) or the field width
  int height = 0;  // lines x line height, without the spacing under the last line

  // Splits `text` at '\n' ("\r\n" counts as one break) and places each line by `alignment`.
  // autoSize: the picture is as wide as the widest line; otherwise `fieldWidth` wide, and a line
  // wider than that is cut at the picture's edge. An empty text has no lines and no size.
  static TextLayout compute(const BitmapFont& font, std::string_view text, bool autoSize,
                            int fieldWidth, TextAlign alignment);
};

class BitmapText : public Sprite {
 public:
  explicit BitmapText(double px = 0, double py = 0, std::string_view initialText = {},
                      const BitmapFont& textFont = BitmapFont::getDefaultFont());

  // Settings: change them freely; the picture is rebuilt at the next update, draw, updateHitbox
  // or refresh, and only when one of them (or `scale`) differs from the last build.
  std::string text;
  Color textColor = Color::WHITE;
  bool useTextColor = true;  // glyphs in textColor; otherwise in the font's own white
  bool autoSize = true;      // as wide as the text; otherwise fieldWidth wide
  int fieldWidth = 0;        // unscaled pixels, used when autoSize is false
  TextAlign alignment = TextAlign::LEFT;
  TextBorder borderStyle = TextBorder::NONE;
  Color borderColor = Color::BLACK;

  // Rebuilds the picture if a setting changed. A rebuild keeps the text's top-left corner at
  // (x, y) at any scale: width/height become the drawn size, as after updateHitbox.
  void refresh();
  // The picture is brought up to date first, so width/height are the drawn size of the text.
  void updateHitbox();

  void update(double elapsed) override;
  void draw() override;

  const BitmapFont& font() const { return *font_; }
  // The lines as last laid out.
  const TextLayout& layout() const { return layout_; }
  // How many times the picture has been rebuilt (to see that unchanged text is left alone).
  unsigned rebuilds() const { return rebuilds_; }

 private:
  struct Settings {
    std::string text;
    Color textColor;
    bool useTextColor = true;
    bool autoSize = true;
    int fieldWidth = 0;
    TextAlign alignment = TextAlign::LEFT;
    TextBorder borderStyle = TextBorder::NONE;
    Color borderColor;
    Point scale;
    bool operator==(const Settings&) const = default;
  };
  Settings current() const;
  void rebuild();

  const BitmapFont* font_;
  TextLayout layout_;
  Settings built_;
  bool everBuilt_ = false;
  unsigned rebuilds_ = 0;
};

}  // namespace flx
