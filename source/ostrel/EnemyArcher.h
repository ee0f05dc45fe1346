// The ranged enemy: it patrols, and once it has seen Jim walks at him drawing and loosing its bow.
#pragma once

#include <string>

#include "ostrel/Enemy.h"

namespace ostrel {

class EnemyArcher final : public Enemy {
 public:
  static constexpr double WALK_SPEED = 60;  // px/s
  // It looses only past this share of a full draw (percent), then with this chance a frame.
  static constexpr int RELEASE_ABOVE_POWER = 70;
  static constexpr int RELEASE_CHANCE = 10;

  EnemyArcher(Player* jim, std::string enemyName, double px, double py);

  void move(double elapsed) override;
  // Unlike the sword enemy, a dead archer still walks (without gravity) while it fades; it only
  // stops drawing and shooting.
  void update(double elapsed) override;
  const char* kind() const override { return "archer"; }
};

}  // namespace ostrel
