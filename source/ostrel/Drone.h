// The player's bird sent out as a drone: a fighter that flies on the arrow keys, carrying one bow.
#pragma once

#include <string>

#include "ostrel/Character.h"

namespace flx {
class Sprite;
}  // namespace flx

namespace ostrel {

class Bow;
class WinPointer;

class Drone final : public Character {
 public:
  // Top speed on each axis while a direction is held, px/s.
  static constexpr double FLY_SPEED = 200;
  // How hard a held direction pushes towards FLY_SPEED (per second, times the gap left).
  static constexpr double FLY_PUSH = 10;
  // How hard it brakes once the direction is let go (per second, times speed + FLY_SPEED).
  static constexpr double BRAKE_PUSH = 2;
  // Below this speed, px/s, braking stops it dead.
  static constexpr double STOP_SPEED = 5;

  // A resting bird at (px, py) whose pointer circles it and points back at `home`. Must run
  // while the play state is current: the pointer joins it here.
  Drone(double px, double py, flx::Sprite* home);

  // The character's update, then the flight control.
  void update(double elapsed) override;
  // The flight control: the arrow keys (or the pad's stick and D-pad), then the bow to the body.
  void move(double elapsed) override;
  // Recalled: the pointer and the character's pieces go, and the bird leaves play.
  void kill() override;

  // Back out at (px, py), at rest, with its pointer, bow and health bar.
  void deploy(double px, double py);
  // The arm as a bow, or nullptr when it holds something else.
  Bow* getBow() const;
  // A tenth of the amount, whatever its sign.
  void getHit(double amount);

  WinPointer* dronePointer = nullptr;

 private:
  // One axis with neither of its directions held: brake hard, and stop dead when slow.
  static void brake(double& v, double& a);
  // Inside the map (the world bounds the level sets), whatever the keys ask.
  void keepInWorld();
};

}  // namespace ostrel
