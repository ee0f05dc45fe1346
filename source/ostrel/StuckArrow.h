// The picture of an arrow left in a fighter: it rides along until the fighter dies.
#pragma once

#include "engine/core/Sprite.h"

namespace ostrel {

class StuckArrow final : public flx::Sprite {
 public:
  // At (px, py) with the arrow's angle; keeps that offset from `parent` from now on.
  StuckArrow(flx::Sprite* parent, double px, double py, double angleDegrees);

  // Follows the fighter; once the fighter is no longer alive it leaves the state and is freed.
  void update(double elapsed) override;

  flx::Sprite* parent;
  double offsetX;
  double offsetY;
};

}  // namespace ostrel
