// An axis-aligned rectangle in doubles (world boxes, bounds) and one in whole pixels (bitmap regions).
#pragma once

#include <algorithm>

namespace flx {

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  constexpr Rect() = default;
  constexpr Rect(double px, double py, double w, double h) : x(px), y(py), width(w), height(h) {}

  constexpr double left() const { return x; }
  constexpr double top() const { return y; }
  constexpr double right() const { return x + width; }
  constexpr double bottom() const { return y + height; }
  constexpr Rect& set(double px, double py, double w, double h) {
    x = px;
    y = py;
    width = w;
    height = h;
    return *this;
  }
  // Touching edges do not overlap.
  constexpr bool overlaps(const Rect& o) const {
    return o.x < right() && x < o.right() && o.y < bottom() && y < o.bottom();
  }
  constexpr bool contains(double px, double py) const {
    return px >= x && px < right() && py >= y && py < bottom();
  }
  constexpr bool operator==(const Rect&) const = default;
};

struct IntRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr int right() const { return x + width; }
  constexpr int bottom() const { return y + height; }
  constexpr bool empty() const { return width <= 0 || height <= 0; }
  // The part of this rectangle inside `o` (empty when they do not meet).
  constexpr IntRect intersection(const IntRect& o) const {
    const int l = std::max(x, o.x);
    const int t = std::max(y, o.y);
    const int r = std::min(right(), o.right());
    const int b = std::min(bottom(), o.bottom());
    return {l, t, std::max(0, r - l), std::max(0, b - t)};
  }
  constexpr bool operator==(const IntRect&) const = default;
};

}  // namespace flx
