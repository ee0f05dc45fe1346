// The throne the crown usually sits by: scenery only.
#pragma once

#include "engine/core/Sprite.h"

namespace ostrel {

class Throne final : public flx::Sprite {
 public:
  // The throne picture with its top-left at (x, y).
  Throne(double px, double py);
};

}  // namespace ostrel
