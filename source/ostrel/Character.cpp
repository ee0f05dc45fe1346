// The fighter body shared by the player, the enemies and the drone.
#include "ostrel/Character.h"

#include "AssetPaths.h"
#include "engine/audio/Sound.h"
#include "engine/core/G.h"
#include "engine/core/Make.h"
#include "engine/core/State.h"
#include "engine/fx/Bar.h"
#include "engine/fx/Emitter.h"
#include "ostrel/Arm.h"

namespace ostrel {

flx::TypedGroup<Arrow>* Character::arrowContainer = nullptr;

namespace {
void addToState(flx::Basic* b) {
  if (flx::State* s = flx::G::state()) s->add(b);
}
}  // namespace

Character::Character(double px, double py) : flx::Sprite(px, py) {
  arm = flx::make<Arm>();

  bloodEmitter = flx::make<flx::Emitter>(5, 5, 100);
  bloodEmitter->makeParticles(2, 2, flx::Color::fromARGB(255, 100, 0, 0), 100);
  bloodEmitter->launchMode = flx::EmitterMode::CIRCLE;
  // Still at rest here, so this is 50 to 80 px/s.
  bloodEmitter->speed.set(velocity.x + 50, velocity.y + 80);
  bloodEmitter->lifespan.set(0.5);
  addToState(bloodEmitter);

  hitSound = flx::make<flx::Sound>();
  hitSound->loadEmbedded(AssetPaths::flesh_hit__mp3);

  acceleration.y = GRAVITY;

  // The range ends at the engine's default health of 1; subclasses widen it with their own.
  healthBar = flx::make<flx::Bar>(px, py, flx::BarFillDirection::LEFT_TO_RIGHT, 26, 4,
                                  [this] { return health; }, 0, health, false);
  addToState(healthBar);
}

void Character::move(double /*elapsed*/) {
  if (arm != nullptr) arm->setPosition(x, y);
}

void Character::takeDamage(double damage, double bloodAngle) {
  health -= damage;
  bloodEmitter->launchAngle.set(bloodAngle - 25, bloodAngle + 25);
  bloodEmitter->start(true, 0, 30);
  hitSound->play(false);
}

void Character::update(double elapsed) {
  if (ignoreGravity) velocity.y = 0;
  if (velocity.y == 0) jumping = false;
  // Placed before this frame's motion, so bar and blood trail the body by a frame.
  bloodEmitter->setPosition(x + origin.x, y + origin.y);
  healthBar->setPosition(x + origin.x - healthBar->origin.x, y - healthBar->origin.y - 10);
  if (ignoreGravity) {
    // Zeroing the speed alone would still let one frame of gravity through the motion step
    // (about 5 px/s of slide); a fighter held by a ladder hangs still.
    const double gravity = acceleration.y;
    acceleration.y = 0;
    flx::Sprite::update(elapsed);
    acceleration.y = gravity;
  } else {
    flx::Sprite::update(elapsed);
  }
}

void Character::kill() {
  if (arm != nullptr) arm->kill();
  healthBar->kill();
  bloodEmitter->kill();
}

void Character::jump(double upwardSpeed) {
  if (jumping || ignoreGravity) return;
  y -= 4;
  velocity.y = -upwardSpeed;
  jumping = true;
}

void Character::moveRight() {
  const double f = jumping ? MOVEMENT_SPEED_JUMPING_CHANGE : 1;
  const double vx = velocity.x;
  acceleration.x = vx < movementSpeedMax ? movementSpeedChange * f * (movementSpeedMax - vx) : 0;
  animation.play("walk");
  if (scale.x < 0) scale.x = -scale.x;
}

void Character::moveLeft() {
  const double f = jumping ? MOVEMENT_SPEED_JUMPING_CHANGE : 1;
  const double vx = velocity.x;
  acceleration.x =
      vx > -movementSpeedMax ? -movementSpeedChange * f * (movementSpeedMax + vx) : 0;
  animation.play("walk");
  if (scale.x > 0) scale.x = -scale.x;
}

void Character::pickupArm(Arm* newArm) {
  flx::State* s = flx::G::state();
  if (arm != nullptr) {
    arm->kill();
    if (s != nullptr) s->remove(arm);
  }
  arm = newArm;
  if (arm == nullptr) return;
  arm->revive();
  if (s != nullptr) s->add(arm);
}

}  // namespace ostrel
