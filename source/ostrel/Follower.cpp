// The follower: the same bird sheet as the drone, idling as it trails the player.
#include "ostrel/Follower.h"

#include "AssetPaths.h"

namespace ostrel {

Follower::Follower(double px, double py, flx::Sprite* parentSprite)
    : flx::Sprite(px, py + PERCH_HEIGHT), parent(parentSprite) {
  loadGraphic(AssetPaths::birbfly__png, true, 16, 16);
  animation.add("idle", {0, 1, 2, 3, 4, 5}, 5, true);
  animation.play("idle");
  visible = true;
}

void Follower::update(double elapsed) {
  if (parent != nullptr) {
    // The picture faces left, so a negative scale looks right.
    if (parent->x > x && scale.x > 0) scale.x = -scale.x;
    if (x > parent->x && scale.x < 0) scale.x = -scale.x;
    // A fixed share of the gap each frame: it slows as it nears and never quite lands.
    x -= (x - parent->x) * DRIFT;
    y -= (y - parent->y + PERCH_HEIGHT) * DRIFT;
  }
  flx::Sprite::update(elapsed);
}

}  // namespace ostrel
