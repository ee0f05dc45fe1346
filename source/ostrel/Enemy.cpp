// The enemy base: patrol, detection, voice and the death fade.
#include "ostrel/Enemy.h"

#include <cmath>
#include <utility>

#include "AssetPaths.h"
#include "engine/audio/Sound.h"
#include "engine/core/G.h"
#include "engine/core/Make.h"
#include "engine/core/State.h"
#include "engine/fx/Bar.h"
#include "engine/fx/Emitter.h"
#include "engine/fx/Tween.h"
#include "ostrel/Arm.h"
#include "ostrel/Player.h"
#include "ostrel/Tools.h"

namespace ostrel {

// Runs an enemy from spawn to removal. Each update calls the virtual move, where a subclass steers
// before Enemy::move looks for Jim and advances the patrol index. Coming near Jim or taking a hit
// leads to detectPlayer, which ends the patrol. Once health runs out, kill starts a fade whose
// completion calls finishKill.
Enemy::Enemy(Player* jim, std::string enemyName, double px, double py)
    : Character(px, py - SPAWN_LIFT), jimPointer(jim), name(std::move(enemyName)) {
  health = 100;
  heySound = loadSound(AssetPaths::enemy_hey__mp3);
  hitSound1 = loadSound(AssetPaths::enemy_ugh__wav);
  hitSound2 = loadSound(AssetPaths::enemy_hu__wav);
  hitSound3 = loadSound(AssetPaths::enemy_oof__wav);
}

flx::Sound* Enemy::loadSound(std::string_view path) {
  auto* s = flx::make<flx::Sound>();
  s->loadEmbedded(path);
  return s;
}

void Enemy::loadBody(std::string_view sheet) {
  loadGraphic(sheet, true, BODY_WIDTH, BODY_HEIGHT);
  animation.add("walk", {0, 1, 2, 3}, 10, true);
  animation.add("idle", {4, 5, 6, 7}, 5, true);
  animation.play("idle");
}

void Enemy::addPatrolPoint(const flx::Point& point) {
  patrolPoints.push_back(point);
  patrolling = true;
}

void Enemy::detectPlayer() {
  if (!detected) heySound->play(false);
  detected = true;
  // Subclass steering tests this flag too, so a leftover patrol point would compete with Jim's
  // position.
  patrolling = false;
}

void Enemy::update(double elapsed) {
  // The sound front end advances every sound, the shout included, so it is not stepped here.
  Character::update(elapsed);
  move(elapsed);
  // kill() clears alive, so the fade starts once even if updates go on during it.
  if (health <= 0 && alive) kill();
}

void Enemy::move(double elapsed) {
  // The health test keeps a dying enemy that still moves from shouting.
  if (!detected && jimPointer != nullptr && health > 0) {
    const double distance = Tools::getDistance(flx::Point(x, y), flx::Point(jimPointer->x, jimPointer->y));
    if (distance < detectDistance) detectPlayer();
  }
  // patrolling is only ever true with at least one point, so the index stays in the list.
  if (patrolling) {
    const flx::Point& p = patrolPoints[static_cast<std::size_t>(patrolPointIndex)];
    if (std::abs(x - p.x) < PATROL_REACH) {
      // Wraps to the start: with three points, index 2 gives 3 % 3 = 0.
      patrolPointIndex = (patrolPointIndex + 1) % static_cast<int>(patrolPoints.size());
    }
  }
  Character::move(elapsed);
}

void Enemy::takeDamage(double damage, double bloodAngle) {
  Character::takeDamage(damage, bloodAngle);
  // Tested before detectPlayer() sets it, so the first hit on an unaware enemy only shouts.
  if (detected) {
    hitSoundRand = Tools::myRandom(0, 2);
    flx::Sound* grunts[] = {hitSound1, hitSound2, hitSound3};
    grunts[hitSoundRand]->play(false);
  }
  detectPlayer();
}

void Enemy::kill() {
  alive = false;
  velocity.set(0, 0);
  acceleration.y = 0;
  flx::TweenOptions fade;
  fade.ease = flx::Ease::circOut;
  // Captures this, so the enemy must outlive the tween.
  fade.onComplete = [this](flx::Tween& t) { finishKill(t); };
  flx::Tween::tween(alpha, 0, FADE_SECONDS, fade);
  Character::kill();
}

void Enemy::finishKill(flx::Tween& /*tween*/) {
  exists = false;
  flx::State* s = flx::G::state();
  if (s == nullptr) return;
  // The arm, bar and emitter are removed separately from the enemy; an enemy may have no arm.
  if (arm != nullptr) s->remove(arm);
  s->remove(healthBar);
  s->remove(bloodEmitter);
  s->remove(this);
}

}  // namespace ostrel
