// The bar's fill, painted into its own small picture whenever the shown length changes.
#include "engine/fx/Bar.h"

#include <algorithm>
#include <cmath>

namespace flx {

// Shows a value as a filled strip painted into the sprite's own bitmap. Each update reads the
// source, if there is one, and turns the value into a whole number of filled pixels. repaint()
// touches the bitmap only when that number differs from painted_, so changes to range or colours
// reset painted_ to force it.
Bar::Bar(double px, double py, BarFillDirection direction, int w, int h, ValueSource source,
         double minValue, double maxValue, bool showBorder)
    : Sprite(px, py), fillDirection(direction), source_(std::move(source)), border_on_(showBorder) {
  solid = false;
  moves = false;
  // Unique, because repaint() writes into these pixels and a shared bitmap would change other
  // sprites too.
  makeGraphic(std::max(1, w), std::max(1, h), empty_, true);
  setRange(minValue, maxValue);
  if (source_) value = source_();
  repaint();
}

void Bar::setRange(double minValue, double maxValue) {
  min_ = minValue;
  max_ = maxValue;
  painted_ = -1;
  repaint();
}

void Bar::createFilledBar(Color empty, Color filled, bool showBorder, Color border) {
  empty_ = empty;
  filled_ = filled;
  border_on_ = showBorder;
  border_ = border;
  painted_ = -1;
  repaint();
}

double Bar::percent() const {
  // An empty or reversed range cannot be divided by, so the bar is either full or empty.
  if (max_ <= min_) return value >= max_ ? 100 : 0;
  return std::clamp((value - min_) / (max_ - min_), 0.0, 1.0) * 100;
}

int Bar::filledPixels() const {
  const bool horizontal = fillDirection == BarFillDirection::LEFT_TO_RIGHT ||
                          fillDirection == BarFillDirection::RIGHT_TO_LEFT;
  const int inset = border_on_ ? 2 : 0;
  const int length = std::max(0, (horizontal ? frameWidth : frameHeight) - inset);
  // Rounded down, so any loss of health shows as soon as it is a whole pixel.
  return static_cast<int>(std::floor(percent() / 100 * length + 1e-9));
}

void Bar::repaint() {
  Bitmap* pic = pixels();
  if (pic == nullptr) return;
  const int fill = filledPixels();
  if (fill == painted_) return;
  painted_ = fill;
  const int w = pic->width();
  const int h = pic->height();
  const int b = border_on_ ? 1 : 0;
  // Painted in layers: the border colour everywhere, then the inner area, then the fill.
  pic->fill(border_on_ ? border_ : empty_);
  const IntRect inner{b, b, w - 2 * b, h - 2 * b};
  pic->fillRect(inner, empty_);
  IntRect filled = inner;
  switch (fillDirection) {
    case BarFillDirection::LEFT_TO_RIGHT:
      filled.width = fill;
      break;
    case BarFillDirection::RIGHT_TO_LEFT:
      // Anchors the fill at the right end: inner x 1, width 98 and fill 30 start at 69.
      filled.x = inner.x + inner.width - fill;
      filled.width = fill;
      break;
    case BarFillDirection::TOP_TO_BOTTOM:
      filled.height = fill;
      break;
    case BarFillDirection::BOTTOM_TO_TOP:
      filled.y = inner.y + inner.height - fill;
      filled.height = fill;
      break;
  }
  if (fill > 0) pic->fillRect(filled, filled_);
  pic->markDirty();
}

void Bar::update(double elapsed) {
  if (source_) value = source_();
  repaint();
  Sprite::update(elapsed);
}

}  // namespace flx
