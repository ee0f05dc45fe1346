// The triple bow: three arrows a shot, along the aim and five degrees either side.
#pragma once

#include "ostrel/Bow.h"

namespace ostrel {

class BowTriple final : public Bow {
 public:
  BowTriple(double maxPowerValue, double chargeTimeValue, double minPowerValue, Team bowTeam,
            int ammoValue);

  void release() override;
};

}  // namespace ostrel
