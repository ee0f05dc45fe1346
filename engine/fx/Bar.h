// A bar that shows where a value stands within a range (health bars).
#pragma once

#include <functional>

#include "engine/core/Sprite.h"
#include "engine/gfx/Color.h"

namespace flx {

enum class BarFillDirection { LEFT_TO_RIGHT, RIGHT_TO_LEFT, TOP_TO_BOTTOM, BOTTOM_TO_TOP };

class Bar final : public Sprite {
 public:
  using ValueSource = std::function<double()>;

  // A w x h bar at (x, y). `source` reads the watched value (the parent's health, say) every
  // update; without one, `value` is set by hand. The default colours apply; `showBorder` draws a
  // one-pixel border of `borderColor` inside the bar.
  Bar(double px = 0, double py = 0, BarFillDirection direction = BarFillDirection::LEFT_TO_RIGHT,
      int w = 100, int h = 10, ValueSource source = {}, double minValue = 0,
      double maxValue = 100, bool showBorder = false);

  void setRange(double minValue, double maxValue);
  // New colours; the picture is painted again.
  void createFilledBar(Color empty, Color filled, bool showBorder = false,
                       Color border = Color::WHITE);

  // The shown fraction of the range in percent, 0..100 (a value outside the range is clamped).
  double percent() const;
  double min() const { return min_; }
  double max() const { return max_; }

  // Reads the source, then repaints only when the shown fill changed.
  void update(double elapsed) override;

  double value = 0;
  BarFillDirection fillDirection;
  static constexpr Color DEFAULT_EMPTY{0xFF005100u};
  static constexpr Color DEFAULT_FILLED{0xFF00F400u};

 private:
  void repaint();
  // Filled pixels along the fill axis for the current value.
  int filledPixels() const;

  ValueSource source_;
  double min_ = 0;
  double max_ = 100;
  Color empty_ = DEFAULT_EMPTY;
  Color filled_ = DEFAULT_FILLED;
  Color border_ = Color::WHITE;
  bool border_on_ = false;
  int painted_ = -1;  // filled pixels in the current picture (-1: not painted yet)
};

}  // namespace flx
