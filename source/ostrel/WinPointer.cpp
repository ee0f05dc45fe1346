// The pointer that shows the way to a sprite.
#include "ostrel/WinPointer.h"

#include <cmath>

#include "AssetPaths.h"
#include "engine/math/Angle.h"
#include "engine/math/Maths.h"

namespace ostrel {

WinPointer::WinPointer(flx::Sprite* target, flx::Sprite* circled)
    : flx::Sprite(0, 0), spriteToPoint(target), player(circled) {
  loadGraphic(AssetPaths::win_arrow__png, true, 11, 11);
  animation.add("go", {5, 4, 3, 2, 1, 0}, 8, true);
  animation.play("go");
  visible = false;
}

void WinPointer::update(double elapsed) {
  flx::Sprite::update(elapsed);
  if (spriteToPoint == nullptr || player == nullptr) return;
  const flx::Point from{player->x + player->origin.x, player->y + player->origin.y};
  const flx::Point to{spriteToPoint->x + spriteToPoint->origin.x, spriteToPoint->y + spriteToPoint->origin.y};
  angle = flx::angle::between(from, to);
  // The circle is about the circled sprite's top-left corner, not its centre, so the pointer
  // rides a little up and to the left of the player's middle.
  x = player->x + RADIUS * flx::math::cos(angle * flx::angle::TO_RAD);
  y = player->y + RADIUS * flx::math::sin(angle * flx::angle::TO_RAD);
}

}  // namespace ostrel
