// An invisible rectangle the player can climb; its left edge is the column he is aligned to.
#pragma once

#include "engine/core/Sprite.h"

namespace ostrel {

class Ladder final : public flx::Sprite {
 public:
  Ladder(double px, double py, double w, double h);
};

}  // namespace ostrel
