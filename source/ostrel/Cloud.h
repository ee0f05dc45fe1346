// A cloud that drifts right across the level at its own speed and width, until it leaves the world.
#pragma once

#include "engine/core/Sprite.h"

namespace ostrel {

class Cloud final : public flx::Sprite {
 public:
  // At (x, y); the play state releases clouds at x = -100. The picture is stretched to a random
  // width and hung a random height above the cloud's position.
  Cloud(double px, double py);

  // Drifts, keeps its line 10 px below the camera's top edge, and once past the right edge of the
  // world bounds leaves the state and is destroyed.
  void update(double elapsed) override;
};

}  // namespace ostrel
