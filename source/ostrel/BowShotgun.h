// The shotgun bow: ten arrows a shot, each at its own random spread.
#pragma once

#include "ostrel/Bow.h"

namespace ostrel {

class BowShotgun final : public Bow {
 public:
  BowShotgun(double maxPowerValue, double chargeTimeValue, double minPowerValue, Team bowTeam,
             int ammoValue);

  void release() override;
};

}  // namespace ostrel
