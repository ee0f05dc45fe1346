// What both enemy kinds share: a name for the map's patrol nodes, the patrol loop, noticing Jim,
// the shout and grunts, and the fade after death.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Point.h"
#include "ostrel/Character.h"

namespace flx {
class Sound;
class Tween;
}  // namespace flx

namespace ostrel {

class Player;

class Enemy : public Character {
 public:
  static constexpr double JUMP_VELOCITY = 250;  // px/s upwards
  static constexpr double FADE_SECONDS = 2;
  // A patrol point counts as reached this close, horizontally only (px).
  static constexpr double PATROL_REACH = 4;

  // How far above its map object an enemy's body starts (px), so it drops onto the floor
  // instead of starting inside it.
  static constexpr double SPAWN_LIFT = 40;
  // The body, which is also the sheet's frame (px).
  static constexpr int BODY_WIDTH = 14;
  static constexpr int BODY_HEIGHT = 30;

  // (px, py) is the map object's corner; the body starts SPAWN_LIFT higher. Must run while the
  // play state is current. A null jim is never noticed by distance.
  Enemy(Player* jim, std::string enemyName, double px, double py);

  const std::string& getName() const { return name; }
  // In node order; the first one starts the patrol.
  void addPatrolPoint(const flx::Point& point);
  // Shouts the first time; from then on the enemy is after Jim for good.
  virtual void detectPlayer();

  void update(double elapsed) override;
  // Subclasses steer first and call this last: detection, the patrol index, the arm.
  void move(double elapsed) override;
  // Any hit makes the enemy notice Jim; a hit after that also grunts.
  void takeDamage(double damage, double bloodAngle) override;
  // Not alive but still drawn: the corpse hangs where it died and fades out, then leaves.
  void kill() override;
  void finishKill(flx::Tween& tween);

  // "sword" or "archer".
  virtual const char* kind() const { return "enemy"; }

  int hitSoundRand = 0;  // the last grunt picked, 0..2
  flx::Sound* heySound = nullptr;
  flx::Sound* hitSound1 = nullptr;
  flx::Sound* hitSound2 = nullptr;
  flx::Sound* hitSound3 = nullptr;
  bool detected = false;  // never reset
  Player* jimPointer = nullptr;
  std::string name;
  std::vector<flx::Point> patrolPoints;  // world pixels
  int patrolPointIndex = 0;
  bool patrolling = false;
  int detectDistance = 70;  // px, between top-left corners

 protected:
  // A sound of this enemy's own, loaded once.
  static flx::Sound* loadSound(std::string_view path);
  // Both kinds share the sheet layout: 14 x 30 frames, walking 0-3 and idling 4-7; they start idle.
  void loadBody(std::string_view sheet);
};

}  // namespace ostrel
