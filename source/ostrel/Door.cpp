// The swinging door.
#include "ostrel/Door.h"

#include <cmath>
#include <string>

#include "AssetPaths.h"
#include "engine/math/Maths.h"

namespace ostrel {

namespace {
// A door swung this far open (or mirrored this far) lets pushes pass until it swings back.
constexpr double PUSH_BAND = 0.6;
// Pixels per second of push to radians per frame of swing.
constexpr double PUSH_TO_SPEED = 1000;
// Per-frame decay of the swing: all later steps add up to 51 times the current speed.
constexpr double SWING_DECAY = 1.02;
}  // namespace

Door::Door(double px, double py, double doorHeight) : flx::Sprite(px, py) {
  loadGraphic(AssetPaths::door__png);
  origin.set(0, 0);  // hinge on the left edge, top edge fixed
  scale.x = CLOSED_SCALE;
  scale.y = frameHeight > 0 ? doorHeight / frameHeight : 1;
  immovable = true;
}

void Door::hitDoor(double pushVelocity) {
  if (scale.x > -PUSH_BAND && scale.x < PUSH_BAND) doorSpeed = pushVelocity / PUSH_TO_SPEED;
}

void Door::update(double elapsed) {
  flx::Sprite::update(elapsed);
  const double newPosition = doorSpeed + doorPosition;
  doorSpeed /= SWING_DECAY;
  doorPosition = newPosition;
  scale.x = flx::math::sin(doorPosition) + CLOSED_SCALE;
}

}  // namespace ostrel
