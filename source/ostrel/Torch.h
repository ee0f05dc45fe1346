// A burning torch on the wall.
#pragma once

#include "engine/core/Sprite.h"

namespace ostrel {

class Torch final : public flx::Sprite {
 public:
  // Top-left at (x, y); the flame flickers from the start.
  Torch(double px, double py);
};

}  // namespace ostrel
