// Random helpers over the engine's one generator, and a distance.
#include "ostrel/Tools.h"

#include <cmath>

#include "engine/core/G.h"

namespace ostrel {

int Tools::myRandom(int min, int max) { return flx::G::random.integer(min, max); }

bool Tools::randomChance(int chance) { return flx::G::random.floating(0, 100) < chance; }

double Tools::getDistance(const flx::Point& a, const flx::Point& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

}  // namespace ostrel
