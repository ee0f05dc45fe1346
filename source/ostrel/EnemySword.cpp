// The sword enemy's patrol, charge, hops and chainsaw noise.
#include "ostrel/EnemySword.h"

#include <cmath>
#include <utility>

#include "AssetPaths.h"
#include "engine/audio/Sound.h"
#include "engine/core/Make.h"
#include "engine/fx/Bar.h"
#include "ostrel/Player.h"
#include "ostrel/Sword.h"
#include "ostrel/Tools.h"

namespace ostrel {

EnemySword::EnemySword(Player* jim, std::string enemyName, double px, double py)
    : Enemy(jim, std::move(enemyName), px, py) {
  chainSaw = loadSound(AssetPaths::chainSaw__wav);
  chainSaw2 = loadSound(AssetPaths::chainSaw2__wav);
  woosh = loadSound(AssetPaths::woosh__wav);
  loadBody(AssetPaths::enemy__png);
  chainSawTimer = 100;
  chainSawCount = 0;
  movementSpeedMax = PATROL_SPEED;
  health = 2000;
  movementSpeedChange = 2;
  healthBar->setRange(0, 2000);
  pickupArm(flx::make<Sword>());
}

void EnemySword::detectPlayer() {
  movementSpeedMax = CHASE_SPEED;
  velocity.x = 0;
  Enemy::detectPlayer();
}

void EnemySword::move(double elapsed) {
  auto* sword = dynamic_cast<Sword*>(arm);
  const double vx = velocity.x;
  chainSawTimer = (detected ? 1000 : 10000) / (std::abs(vx) + 100);

  // Jim's x; without him only the patrol steers.
  const bool seesJim = detected && jimPointer != nullptr;
  const double jimX = jimPointer != nullptr ? jimPointer->x : 0;
  const double patrolX = patrolling ? patrolPoints[static_cast<std::size_t>(patrolPointIndex)].x : 0;
  // The sword spins with the walk, much faster in the charge; right and left have their own
  // divisors (vx is negative walking left, so that spin is counter-clockwise).
  if ((seesJim && jimX > x) || (patrolling && patrolX > x)) {
    if (sword != nullptr) sword->setSpinDir("right", detected ? vx / 3 : vx / 40);
    moveRight();
  } else if ((seesJim && x > jimX) || (patrolling && x > patrolX)) {
    if (sword != nullptr) sword->setSpinDir("left", detected ? vx / 5 : vx / 25);
    moveLeft();
  } else {
    if (sword != nullptr) sword->setSpinDir("none", 0);
    animation.play("idle");
  }

  // Drawn in every step, chasing or not; only a chasing enemy hops on it (about once in 101).
  jumpRand = Tools::myRandom(0, 100);
  if (detected && (std::abs(vx) < HOP_BELOW_SPEED || jumpRand == 0)) jump(JUMP_VELOCITY);

  if (arm != nullptr) arm->setPosition(x, y);
  Enemy::move(elapsed);
}

void EnemySword::update(double elapsed) {
  if (!alive) return;
  Enemy::update(elapsed);
  if (chainSawCount >= chainSawTimer) {
    chainSaw->stop();
    chainSaw2->stop();
    woosh->stop();
    flx::Sound* noise = woosh;
    if (detected) {
      chainSawRand = Tools::myRandom(0, 1);
      noise = chainSawRand == 0 ? chainSaw : chainSaw2;
    }
    noise->play();
    // Heard from Jim: quieter with distance, panned to the enemy's side.
    noise->proximity(x, y, jimPointer, NOISE_RADIUS, true);
    chainSawCount = 0;
  }
  ++chainSawCount;
}

}  // namespace ostrel
