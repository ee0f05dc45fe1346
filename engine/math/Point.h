// A 2D point or vector of doubles: positions, velocities, scales, origins.
#pragma once

#include <cmath>

namespace flx {

// Adds, subtracts and scales pairs of doubles; the plain operators return a new Point, while set,
// += and -= change this one and return it for chaining.
struct Point {
  double x = 0;
  double y = 0;

  constexpr Point() = default;
  constexpr Point(double px, double py) : x(px), y(py) {}

  constexpr Point& set(double px, double py) {
    x = px;
    y = py;
    return *this;
  }
  // (3, 4) gives sqrt(9 + 16) = 5.
  double length() const { return std::sqrt(x * x + y * y); }

  constexpr Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
  constexpr Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
  constexpr Point operator*(double k) const { return {x * k, y * k}; }
  constexpr Point& operator+=(const Point& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Point& operator-=(const Point& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Compares both fields exactly, with no tolerance: an x of 0.1 + 0.2 does not equal 0.3.
  constexpr bool operator==(const Point&) const = default;
};

}  // namespace flx
