// The triple bow's looks and its fan of three arrows.
#include "ostrel/BowTriple.h"
#include "AssetPaths.h"

namespace ostrel {

BowTriple::BowTriple(double maxPowerValue, double chargeTimeValue, double minPowerValue,
                     Team bowTeam, int ammoValue)
    : Bow(maxPowerValue, chargeTimeValue, minPowerValue, bowTeam, ammoValue) {
  dress(AssetPaths::bow_arm_triple__png, 0.7, "Bow Triple");
}

void BowTriple::release() {
  static constexpr double OFFSETS[] = {0, 5, -5};
  shoot(3, [](int i) { return OFFSETS[i]; });
}

}  // namespace ostrel
