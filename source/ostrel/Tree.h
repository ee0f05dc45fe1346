// A tree of the level's scenery; about one in six has a bird in it.
#pragma once

#include "engine/core/Sprite.h"

namespace ostrel {

class Tree final : public flx::Sprite {
 public:
  // Top-left at (x, y). Whether the bird shows is drawn once, here, and never changes.
  Tree(double px, double py);
};

}  // namespace ostrel
