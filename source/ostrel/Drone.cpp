// The drone: flight on the arrow keys, recall and redeployment, its pointer home.
#include "ostrel/Drone.h"

#include <algorithm>
#include <cmath>

#include "AssetPaths.h"
#include "engine/core/G.h"
#include "engine/core/Make.h"
#include "engine/core/State.h"
#include "engine/fx/Bar.h"
#include "engine/input/Key.h"
#include "ostrel/Arm.h"
#include "ostrel/Bow.h"
#include "ostrel/Controls.h"
#include "ostrel/WinPointer.h"

namespace ostrel {

using flx::Key;

Drone::Drone(double px, double py, flx::Sprite* home) : Character(px, py) {
  health = 1000;
  // The character's bar ends at the default health of 1; without this it would read full until
  // the bird was all but dead.
  healthBar->setRange(0, 1000);

  loadGraphic(AssetPaths::birbfly__png, true, 16, 16);
  animation.add("fly", {0, 1, 2, 3, 4, 5}, 22, true);
  animation.add("idle", {0, 1, 2, 3, 4, 5}, 5, true);
  animation.add("glide", {3}, 0, true);
  animation.play("idle");

  // It flies: no gravity, now or after any deployment.
  acceleration.y = 0;

  dronePointer = flx::make<WinPointer>(home, this);
  dronePointer->visible = true;
  if (flx::State* s = flx::G::state()) s->add(dronePointer);
}

void Drone::update(double elapsed) {
  Character::update(elapsed);
  keepInWorld();
  move(elapsed);
}

// The camera stops at the map's edges and the sky above a level has no terrain to stop the bird:
// flown past an edge it would be lost in empty sky. It stops there, as walls stop Jim.
void Drone::keepInWorld() {
  const flx::Rect& world = flx::G::worldBounds;
  if (x < world.x) {
    x = world.x;
    velocity.x = std::max(0.0, velocity.x);
  } else if (x + width > world.right()) {
    x = world.right() - width;
    velocity.x = std::min(0.0, velocity.x);
  }
  // At the very top the bird's health bar above it would be cut off by the screen's edge: it
  // stops a body's height lower, bird and bar in sight.
  const double top = world.y + height;
  if (y < top) {
    y = top;
    velocity.y = std::max(0.0, velocity.y);
  } else if (y + height > world.bottom()) {
    y = world.bottom() - height;
    velocity.y = std::min(0.0, velocity.y);
  }
}

void Drone::move(double elapsed) {
  double& vx = velocity.x;
  double& vy = velocity.y;
  double& ax = acceleration.x;
  double& ay = acceleration.y;
  const bool left = Controls::left(Key::LEFT);
  const bool right = Controls::right(Key::RIGHT);
  const bool up = Controls::up(Key::UP);
  const bool down = Controls::down(Key::DOWN);

  // The picture faces left, so a positive scale looks left. With both ways held the right rule
  // runs last and wins, push and facing alike; down is tested last, so it always shows a glide.
  if (left) {
    animation.play("fly");
    ax = vx > -FLY_SPEED ? (vx + FLY_SPEED) * -FLY_PUSH : 0;
    if (scale.x < 0) scale.x = -scale.x;
  }
  if (right) {
    animation.play("fly");
    ax = vx < FLY_SPEED ? (FLY_SPEED - vx) * FLY_PUSH : 0;
    if (scale.x > 0) scale.x = -scale.x;
  }
  if (up) {
    animation.play("fly");
    ay = vy > -FLY_SPEED ? (vy + FLY_SPEED) * -FLY_PUSH : 0;
  }
  if (down) {
    animation.play("glide");
    ay = vy < FLY_SPEED ? (FLY_SPEED - vy) * FLY_PUSH : 0;
  }
  if (!left && !right && !up && !down) animation.play("idle");
  if (!left && !right) brake(vx, ax);
  if (!up && !down) brake(vy, ay);

  Character::move(elapsed);
}

void Drone::brake(double& v, double& a) {
  if (v > -STOP_SPEED && v < STOP_SPEED) {
    a = 0;
    v = 0;
  } else if (v > 0) {
    a = (v + FLY_SPEED) * -BRAKE_PUSH;
  } else {
    a = (FLY_SPEED - v) * BRAKE_PUSH;
  }
}

void Drone::kill() {
  dronePointer->kill();
  // Killing the bow also drops any draw in progress.
  Character::kill();
  flx::Sprite::kill();
}

void Drone::deploy(double px, double py) {
  reset(px, py);
  acceleration.set(0, 0);
  dronePointer->revive();
  if (arm != nullptr) arm->revive();
  healthBar->revive();
}

Bow* Drone::getBow() const { return dynamic_cast<Bow*>(arm); }

void Drone::getHit(double amount) { health -= std::abs(amount / 10); }

}  // namespace ostrel
