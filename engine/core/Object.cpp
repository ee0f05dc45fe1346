// Object motion: the half-step velocity integration that is exact for constant acceleration.
#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>

namespace flx {

Object::Object(double px, double py, double w, double h)
    : x(px), y(py), width(w), height(h), last(px, py) {}

void Object::update(double elapsed) {
  last.set(x, y);
  if (moves) updateMotion(elapsed);
  wasTouching = touching;
  touching = NONE;
}

void Object::reset(double px, double py) {
  revive();
  touching = NONE;
  wasTouching = NONE;
  setPosition(px, py);
  last.set(px, py);
  velocity.set(0, 0);
  angularVelocity = 0;
}

void Object::hurt(double damage) {
  health -= damage;
  if (health <= 0) kill();
}

double Object::computeVelocity(double v, double accel, double dragAmount, double max, double dt) {
  if (accel != 0) {
    v += accel * dt;
  } else if (dragAmount != 0) {
    const double d = dragAmount * dt;
    if (v - d > 0) {
      v -= d;
    } else if (v + d < 0) {
      v += d;
    } else {
      v = 0;
    }
  }
  if (v != 0 && max != 0) v = std::clamp(v, -max, max);
  return v;
}

void Object::updateMotion(double elapsed) {
  // Half the velocity change before moving and half after: the position then follows the exact
  // parabola of a constant acceleration, so a jump's height does not depend on the frame rate.
  double half =
      0.5 * (computeVelocity(angularVelocity, angularAcceleration, angularDrag, maxAngular, elapsed) -
             angularVelocity);
  angularVelocity += half;
  angle += angularVelocity * elapsed;
  angularVelocity += half;

  half = 0.5 * (computeVelocity(velocity.x, acceleration.x, drag.x, maxVelocity.x, elapsed) -
                velocity.x);
  velocity.x += half;
  x += velocity.x * elapsed;
  velocity.x += half;

  half = 0.5 * (computeVelocity(velocity.y, acceleration.y, drag.y, maxVelocity.y, elapsed) -
                velocity.y);
  velocity.y += half;
  y += velocity.y * elapsed;
  velocity.y += half;
}

}  // namespace flx
