// The speed of a velocity vector.
#pragma once

#include "engine/math/Point.h"

namespace helpers {

class VelocityHelpers final {
 public:
  VelocityHelpers() = delete;
  static double getTotalVelocity(const flx::Point& velocity);
};

}  // namespace helpers
