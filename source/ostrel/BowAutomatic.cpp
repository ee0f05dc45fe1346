// The automatic bow's looks, its slightly anticlockwise arrow and its firing at full charge.
#include "ostrel/BowAutomatic.h"
#include "AssetPaths.h"

namespace ostrel {

BowAutomatic::BowAutomatic(double maxPowerValue, double chargeTimeValue, double minPowerValue,
                           Team bowTeam, int ammoValue)
    : Bow(maxPowerValue, chargeTimeValue, minPowerValue, bowTeam, ammoValue) {
  // Drawn at less than half the size of the other bows.
  dress(AssetPaths::bow_arm_automatic__png, 0.3, "Bowtomatic");
}

void BowAutomatic::release() {
  shoot(1, [](int) { return -5.0; });
}

void BowAutomatic::update(double elapsed) {
  if (power >= maxPower) {
    release();
    if (ammo > 0) charging = true;
  }
  // Charges again in this same frame, so a shot comes every chargeTime plus one frame.
  Bow::update(elapsed);
}

}  // namespace ostrel
