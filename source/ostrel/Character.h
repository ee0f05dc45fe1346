// The body every fighter shares: gravity, walking, jumping, the held arm, health bar, blood, hit sound.
#pragma once

#include "engine/core/Sprite.h"
#include "engine/core/TypedGroup.h"

namespace flx {
class Bar;
class Emitter;
class Sound;
}  // namespace flx

namespace ostrel {

class Arm;
class Arrow;

class Character : public flx::Sprite {
 public:
  // Pixels per second squared, downwards, for every fighter.
  static constexpr double GRAVITY = 627.2;

  // Every arrow of the current level. The play state makes a new group in each create(), so a
  // pointer from an earlier level is never used.
  static flx::TypedGroup<Arrow>* arrowContainer;
  static flx::TypedGroup<Arrow>* getArrows() { return arrowContainer; }

  // Top-left corner in world pixels. Must run while the play state is current: the blood emitter
  // and the health bar join the current state here, ahead of the character itself.
  Character(double px, double py);

  // Subclasses steer here and call this last: it hands the top-left corner to the arm.
  virtual void move(double elapsed);
  // Subtracts `damage` from health (no clamping) and sprays blood towards `bloodAngle` (degrees).
  virtual void takeDamage(double damage, double bloodAngle);

  void update(double elapsed) override;
  // Kills the arm, the bar and the emitter, not the body: what happens to it is the subclass's.
  void kill() override;

  // Ignored while jumping or while gravity is off (on a ladder).
  void jump(double upwardSpeed);
  // One frame of walking: the push shrinks as the speed nears movementSpeedMax.
  void moveLeft();
  void moveRight();
  // The old arm is killed and leaves the state; the new one is revived and joins it at the end
  // (or in the first free slot).
  void pickupArm(Arm* newArm);
  Arm* getArm() const { return arm; }

  bool jumping = false;
  bool ignoreGravity = false;
  // A default arm is held from the start but never added to the state, so it is not drawn.
  Arm* arm = nullptr;
  flx::Bar* healthBar = nullptr;
  flx::Emitter* bloodEmitter = nullptr;
  flx::Sound* hitSound = nullptr;
  double movementSpeedMax = 200;   // px/s
  double movementSpeedChange = 10;  // per second: acceleration = this x the gap to the top speed
  // Per-instance tuning that subclasses may change, hence fields rather than constants.
  double MOVEMENT_SPEED_JUMPING_CHANGE = 0.2;       // share of the push left in the air
  double MOVEMENT_SPEED_DECELERATION_CHANGE = 0.2;  // share used when braking (the player)
};

}  // namespace ostrel
