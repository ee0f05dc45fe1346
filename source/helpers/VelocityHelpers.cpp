// The speed of a velocity.
#include "helpers/VelocityHelpers.h"

#include <cmath>

namespace helpers {

double VelocityHelpers::getTotalVelocity(const flx::Point& velocity) {
  return std::sqrt(velocity.y * velocity.y + velocity.x * velocity.x);
}

}  // namespace helpers
