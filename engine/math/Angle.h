// Angle helpers: degrees are the engine's unit (0 points right, 90 points down).
#pragma once

#include <cmath>
#include <numbers>

#include "engine/math/Maths.h"
#include "engine/math/Point.h"

namespace flx::angle {

constexpr double TO_DEG = 180.0 / std::numbers::pi;
constexpr double TO_RAD = std::numbers::pi / 180.0;

// Direction from a to b in degrees, in -180..180.
inline double between(const Point& a, const Point& b) {
  return flx::math::atan2(b.y - a.y, b.x - a.x) * TO_DEG;
}
// The signed shortest turn from `from` to `to`, in -180..180 degrees.
inline double shortestTurn(double from, double to) {
  return std::fmod(std::fmod(to - from, 360.0) + 540.0, 360.0) - 180.0;
}

}  // namespace flx::angle
