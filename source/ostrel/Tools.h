// Random whole numbers and chances from the engine's generator, and the distance of two points.
#pragma once

#include "engine/math/Point.h"

namespace ostrel {

class Tools final {
 public:
  Tools() = delete;
  // Uniform from min to max, both included (min == max: no draw; min > max: swapped).
  static int myRandom(int min, int max);
  // A float in [0, 100) below `chance`: 0 never, 100 always.
  static bool randomChance(int chance);
  static double getDistance(const flx::Point& a, const flx::Point& b);
};

}  // namespace ostrel
