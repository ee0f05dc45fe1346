// The automatic bow: one arrow five degrees anticlockwise of the aim, fired by itself at full charge.
#pragma once

#include "ostrel/Bow.h"

namespace ostrel {

class BowAutomatic final : public Bow {
 public:
  BowAutomatic(double maxPowerValue, double chargeTimeValue, double minPowerValue, Team bowTeam,
               int ammoValue);

  void release() override;
  // Fires at full charge and draws again while arrows remain, before the usual charge step.
  void update(double elapsed) override;
};

}  // namespace ostrel
