// The archer enemy's walk, aim and shots.
#include "ostrel/EnemyArcher.h"

#include <utility>

#include "AssetPaths.h"
#include "engine/core/Make.h"
#include "engine/fx/Bar.h"
#include "ostrel/BowBasic.h"
#include "ostrel/Player.h"
#include "ostrel/Team.h"
#include "ostrel/Tools.h"

namespace ostrel {

EnemyArcher::EnemyArcher(Player* jim, std::string enemyName, double px, double py)
    : Enemy(jim, std::move(enemyName), px, py) {
  movementSpeedMax = WALK_SPEED;
  loadBody(AssetPaths::enemy_archer__png);
  health = 1000;
  detectDistance = 200;
  // The bar's range has to match the health set above, or its fill would not show the true share
  // left.
  healthBar->setRange(0, 1000);
  // Its arrows fly at up to 1000 px/s; the stock is large enough never to run out in a level.
  pickupArm(flx::make<BowBasic>(1000, 5, 100, Team::ENEMY, 1000));
}

void EnemyArcher::move(double elapsed) {
  const bool seesJim = detected && jimPointer != nullptr;
  // The 0 used without Jim or without a patrol is never steered by, because each comparison below
  // first checks seesJim or patrolling.
  const double jimX = jimPointer != nullptr ? jimPointer->x : 0;
  const double patrolX = patrolling ? patrolPoints[static_cast<std::size_t>(patrolPointIndex)].x : 0;
  if ((seesJim && jimX > x) || (patrolling && x < patrolX)) {
    moveRight();
  } else if ((seesJim && x > jimX) || (patrolling && x > patrolX)) {
    moveLeft();
  } else {
    // Reached when there is nothing to walk to, or when x equals the target's exactly.
    animation.play("idle");
  }
  Enemy::move(elapsed);
}

void EnemyArcher::update(double elapsed) {
  Enemy::update(elapsed);
  auto* bow = dynamic_cast<Bow*>(arm);
  if (bow != nullptr) {
    if (jimPointer != nullptr) bow->setTarget(jimPointer->x, jimPointer->y);
    if (alive) {
      // A draw starts only from zero power, so one already under way is not restarted each frame.
      if (bow->getPower() == 0 && detected) bow->pullBack();
      // At exactly 70 the bow still holds; above that the chance is drawn anew each frame, so the
      // moment of the shot varies.
      if (bow->getPower() > RELEASE_ABOVE_POWER && Tools::randomChance(RELEASE_CHANCE)) bow->release();
    }
  }
  if (arm != nullptr) arm->setPosition(x, y);
}

}  // namespace ostrel
