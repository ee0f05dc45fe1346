// The plain bow: one arrow straight along the aim.
#pragma once

#include "ostrel/Bow.h"

namespace ostrel {

class BowBasic final : public Bow {
 public:
  BowBasic(double maxPowerValue, double chargeTimeValue, double minPowerValue, Team bowTeam,
           int ammoValue);

  void release() override;
};

}  // namespace ostrel
