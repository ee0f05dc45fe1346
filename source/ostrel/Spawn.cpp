// The spawn horse and its occasional meal.
#include "ostrel/Spawn.h"

#include "AssetPaths.h"
#include "ostrel/Tools.h"

namespace ostrel {

Spawn::Spawn(double px, double py, double /*objectWidth*/, double /*objectHeight*/) : flx::Sprite(px, py) {
  loadGraphic(AssetPaths::horse__png, true, 44, 32);
  // "eat" ends on the resting frame, so the horse never needs to go back to "still".
  animation.add("eat", {0, 2, 1, 1, 1, 1, 2, 1, 1, 2, 2, 0}, 3, false);
  animation.add("still", {0}, 8, false);
  animation.play("still");
}

void Spawn::update(double elapsed) {
  flx::Sprite::update(elapsed);
  if (Tools::myRandom(0, 1000) == 1) animation.play("eat");
}

}  // namespace ostrel
