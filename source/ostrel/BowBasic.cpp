// The plain bow's looks and its single arrow.
#include "ostrel/BowBasic.h"
#include "AssetPaths.h"

namespace ostrel {

BowBasic::BowBasic(double maxPowerValue, double chargeTimeValue, double minPowerValue,
                   Team bowTeam, int ammoValue)
    : Bow(maxPowerValue, chargeTimeValue, minPowerValue, bowTeam, ammoValue) {
  dress(AssetPaths::bow_arm__png, 0.65, "Bow");
}

void BowBasic::release() {
  shoot(1, [](int) { return 0.0; });
}

}  // namespace ostrel
