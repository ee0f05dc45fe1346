// The horse where the level starts: the place the crown must be brought back to.
#pragma once

#include "engine/core/Sprite.h"

namespace ostrel {

class Spawn final : public flx::Sprite {
 public:
  // Top-left at (x, y). The map object's size is passed along but the horse keeps its picture's
  // size (44 x 32), which is also the goal's box.
  Spawn(double px, double py, double objectWidth, double objectHeight);

  // Now and then (one frame in 1001) the horse lowers its head to eat; a bite under way goes on.
  void update(double elapsed) override;
};

}  // namespace ostrel
