// The melee enemy: a spinning sword, a slow patrol, then a buzzing, hopping charge at Jim.
#pragma once

#include <string>

#include "ostrel/Enemy.h"

namespace flx {
class Sound;
}  // namespace flx

namespace ostrel {

class EnemySword final : public Enemy {
 public:
  static constexpr double PATROL_SPEED = 100;  // px/s
  static constexpr double CHASE_SPEED = 240;   // px/s
  // Below this horizontal speed (px/s) a chasing enemy hops: a wall or a turn has stopped it.
  static constexpr double HOP_BELOW_SPEED = 15;
  // Its noise fades out over this distance from Jim (px).
  static constexpr double NOISE_RADIUS = 500;

  EnemySword(Player* jim, std::string enemyName, double px, double py);

  // Stops dead before the charge; every hit calls it too, so each hit halts the enemy briefly.
  void detectPlayer() override;
  void move(double elapsed) override;
  // A dead sword enemy is frozen while it fades: no motion, no spin, no noise.
  void update(double elapsed) override;
  const char* kind() const override { return "sword"; }

  flx::Sound* chainSaw = nullptr;
  flx::Sound* chainSaw2 = nullptr;
  flx::Sound* woosh = nullptr;
  // Frames between two noises, from the speed: faster means a denser buzz.
  double chainSawTimer = 100;
  int chainSawCount = 0;  // frames since the last noise
  int chainSawRand = 0;   // which chase noise was last picked, 0 or 1
  int jumpRand = 0;       // the last draw for the random hop, 0..100
};

}  // namespace ostrel
