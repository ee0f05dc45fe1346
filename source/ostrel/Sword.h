// The sword enemy's weapon: it only spins, in the direction and at the speed its holder sets.
#pragma once

#include <string>

#include "ostrel/Arm.h"

namespace ostrel {

class Sword final : public Arm {
 public:
  Sword();

  // `dir` is "right", "left" or "none" (anything else counts as "none"); `speed` is degrees per
  // frame and its sign alone decides the turning direction (positive is clockwise).
  void setSpinDir(const std::string& dir, double speed);
  // 5 px right of and 8 px above the holder's top-left corner.
  void setPosition(double px, double py) override;
  void update(double elapsed) override;

  std::string spinDir = "none";
  double spinSpeed = 0;  // degrees per frame, not per second
};

}  // namespace ostrel
