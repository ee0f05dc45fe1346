// Easing curves used by tweens.
#include "engine/fx/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Maths.h"

namespace flx {

namespace {
// The elastic curves swing with this period (a share of the run) at full amplitude.
constexpr double ELASTIC_PERIOD = 0.4;
constexpr double TWO_PI = 2 * std::numbers::pi;
}  // namespace

double Ease::linear(double t) { return t; }
double Ease::quadOut(double t) { return -t * (t - 2); }
double Ease::circOut(double t) { return std::sqrt(std::max(0.0, 1 - (t - 1) * (t - 1))); }

// The ends are pinned so a fade finishes on its target exactly, whatever sin() rounds to.
double Ease::elasticIn(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const double shift = ELASTIC_PERIOD / 4;  // starts the wave at its crest
  const double u = t - 1;
  return -flx::math::exp2(10 * u) * flx::math::sin((u - shift) * TWO_PI / ELASTIC_PERIOD);
}

}  // namespace flx
