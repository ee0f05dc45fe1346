// Bitmap text: line layout, the glyph picture and its rebuild when a setting changes.
#include "engine/text/BitmapText.h"

#include <algorithm>
#include <memory>

#include "engine/gfx/Renderer.h"

namespace flx {

// Splits a string into placed lines, paints them into a fresh bitmap and hands that to the sprite
// base. The constructor, update, draw and updateHitbox all go through refresh(), which compares
// the current settings with the copy kept by the last build and calls rebuild() only when they
// differ. Since draw() refreshes too, a setting changed after update() still shows in the same
// frame.
TextLayout TextLayout::compute(const BitmapFont& font, std::string_view text, bool autoSize,
                               int fieldWidth, TextAlign alignment) {
  TextLayout result;
  if (text.empty()) {
    result.width = autoSize ? 0 : std::max(0, fieldWidth);
    return result;
  }
  std::size_t start = 0;
  // The <= lets a trailing break yield a last empty line: for "a\n" start reaches 2, equal to the
  // size, and one more pass runs. That pass finds no break, so start becomes 3 and the loop ends.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Line l;
    l.text = std::string(line);
    l.width = font.lineWidth(line);
    result.lines.push_back(std::move(l));
    start = end + 1;
  }

  int widest = 0;
  for (const Line& l : result.lines) widest = std::max(widest, l.width);
  result.width = autoSize ? widest : std::max(0, fieldWidth);
  for (Line& l : result.lines) {
    // Negative when the line is wider than the field. With a field of 40, "abc" is 17 wide and
    // leaves 23, so CENTER puts it at 11 and RIGHT at 23.
    const int room = result.width - l.width;
    switch (alignment) {
      case TextAlign::LEFT: l.x = 0; break;
      // A line that does not fit keeps its start visible rather than losing both ends.
      case TextAlign::CENTER: l.x = std::max(0, room / 2); break;
      case TextAlign::RIGHT: l.x = std::max(0, room); break;
    }
  }
  const int count = static_cast<int>(result.lines.size());
  result.height = count * font.lineHeight() - BitmapFont::LINE_SPACING;
  return result;
}

BitmapText::BitmapText(double px, double py, std::string_view initialText,
                       const BitmapFont& textFont)
    : Sprite(px, py), text(initialText), font_(&textFont) {
  refresh();
}

BitmapText::Settings BitmapText::current() const {
  return {text, textColor, useTextColor, autoSize, fieldWidth, alignment, borderStyle, borderColor,
          scale};
}

void BitmapText::refresh() {
  if (everBuilt_ && current() == built_) return;
  rebuild();
}

void BitmapText::rebuild() {
  built_ = current();
  everBuilt_ = true;
  ++rebuilds_;
  layout_ = TextLayout::compute(*font_, text, autoSize, fieldWidth, alignment);

  const int border = borderStyle == TextBorder::SHADOW ? 1 : 0;
  int pictureWidth = layout_.width;
  int pictureHeight = layout_.height;
  if (pictureWidth > 0 && pictureHeight > 0) {
    pictureWidth += border;
    pictureHeight += border;
    auto picture = std::make_shared<Bitmap>(pictureWidth, pictureHeight, Color::TRANSPARENT);
    const Color ink = useTextColor ? textColor : Color::WHITE;
    // The shifted shadow pass must come first so that the ink covers it; without a border only
    // pass 0 runs.
    for (int pass = border; pass >= 0; --pass) {
      for (std::size_t i = 0; i < layout_.lines.size(); ++i) {
        const TextLayout::Line& line = layout_.lines[i];
        font_->drawLine(*picture, line.text, line.x + pass,
                        static_cast<int>(i) * font_->lineHeight() + pass,
                        pass > 0 ? borderColor : ink);
      }
    }
    if (render::ready()) render::upload(*picture);
    loadBitmap(std::move(picture));
  }
  // frameWidth/frameHeight describe the text even when there is nothing to show, so callers
  // that centre a caption see a zero width rather than a stale one.
  frameWidth = pictureWidth;
  frameHeight = pictureHeight;
  // The base version needs the frame size set above; this class's own would go back through
  // refresh().
  Sprite::updateHitbox();
}

void BitmapText::updateHitbox() {
  refresh();
  Sprite::updateHitbox();
}

void BitmapText::update(double elapsed) {
  Sprite::update(elapsed);
  refresh();
}

void BitmapText::draw() {
  refresh();
  // An empty layout leaves the previous bitmap loaded, so drawing on would show old text.
  if (layout_.width <= 0 || layout_.height <= 0 || layout_.lines.empty()) return;
  Sprite::draw();
}

}  // namespace flx
