// The pooled projectile: launched by a bow, falls under its own gravity, trails stars, whistles.
#pragma once

#include <numbers>

#include "engine/core/Sprite.h"
#include "ostrel/Team.h"

namespace flx {
class Emitter;
class Object;
class Sound;
class Tween;
}  // namespace flx

namespace ostrel {

class Arrow final : public flx::Sprite {
 public:
  static constexpr double ANGLE_MULTIPLIER = 180.0 / std::numbers::pi;  // radians to degrees
  // Pixels per second squared, downwards; lighter than a fighter's.
  static constexpr double GRAVITY = 300;
  // Seconds an arrow stuck in a wall takes to fade away.
  static constexpr double FADE_TIME = 5;
  // Pixels from the launch point at which the fly sound falls silent.
  static constexpr double FLY_SOUND_RADIUS = 500;

  // Takes a free arrow from Character::arrowContainer (a new one when none is free) and launches
  // it. Without an arrow group (no level running) nothing is fired and nullptr is returned.
  static Arrow* fire(flx::Sprite* parent, double px, double py, double angleDegrees,
                     double power, Team team);

  // A resting arrow. Must run while the play state is current: its star emitter joins it.
  Arrow();

  // Top-left at (px, py), flying at `power` px/s towards angleDegrees - 90 (a bow's sprite angle
  // is its aim plus 90).
  void launch(flx::Sprite* parent, double px, double py, double angleDegrees, double power,
              Team team);
  Team getTeam() const { return team; }

  void update(double elapsed) override;
  // A wall hit: the arrow stops where it struck and fades out; it still exists while fading.
  void kill() override;
  // Gone at once, free for the next shot.
  void finishKill();

  bool flying() const { return alive && exists; }
  bool fading() const { return exists && !alive; }

  flx::Sprite* parent = nullptr;
  flx::Sound* arrowHitSound = nullptr;
  flx::Sound* arrowFlySound = nullptr;
  flx::Object* startPos = nullptr;
  Team team = Team::PLAYER;
  flx::Tween* fadeTween = nullptr;
  flx::Emitter* trailEmitter = nullptr;
};

}  // namespace ostrel
