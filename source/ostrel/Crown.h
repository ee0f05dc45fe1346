// The level's prize: it twinkles until the player touches it, then it is taken, once.
#pragma once

#include "engine/core/Sprite.h"

namespace ostrel {

class Crown final : public flx::Sprite {
 public:
  // A twinkling crown with its top-left at (x, y).
  Crown(double px, double py);

  // The first call shows the empty cushion and plays the pickup sound; later calls do nothing.
  void takeCrown();
  bool isTaken() const { return taken; }

  bool taken = false;
};

}  // namespace ostrel
