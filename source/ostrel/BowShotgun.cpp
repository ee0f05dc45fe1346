// The shotgun bow's looks and its spray of ten arrows.
#include "ostrel/BowShotgun.h"

#include "AssetPaths.h"
#include "ostrel/Tools.h"

namespace ostrel {

BowShotgun::BowShotgun(double maxPowerValue, double chargeTimeValue, double minPowerValue,
                       Team bowTeam, int ammoValue)
    : Bow(maxPowerValue, chargeTimeValue, minPowerValue, bowTeam, ammoValue) {
  dress(AssetPaths::bow_arm_shotgun__png, 0.8, "Shotbow");
}

void BowShotgun::release() {
  // Each arrow draws its own whole-degree spread just before it leaves, so two may coincide.
  shoot(10, [](int) { return static_cast<double>(Tools::myRandom(-10, 10)); });
}

}  // namespace ostrel
