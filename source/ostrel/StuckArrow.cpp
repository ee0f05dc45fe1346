// A stuck arrow following its fighter, and its removal after the fighter's death.
#include "ostrel/StuckArrow.h"

#include "AssetPaths.h"
#include "engine/core/G.h"
#include "engine/core/State.h"

namespace ostrel {

StuckArrow::StuckArrow(flx::Sprite* fighter, double px, double py, double angleDegrees)
    : flx::Sprite(px, py, AssetPaths::arrow__png),
      parent(fighter),
      offsetX(fighter != nullptr ? px - fighter->x : 0),
      offsetY(fighter != nullptr ? py - fighter->y : 0) {
  angle = angleDegrees;
}

void StuckArrow::update(double elapsed) {
  flx::Sprite::update(elapsed);
  if (parent == nullptr || !parent->alive) {
    kill();
    if (flx::State* s = flx::G::state()) s->remove(this);
    destroy();
    return;
  }
  setPosition(parent->x + offsetX, parent->y + offsetY);
}

}  // namespace ostrel
