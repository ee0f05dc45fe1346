// Arrow flight, the star trail, the fly sound's fall-off, the wall-hit fade and the pool.
#include "ostrel/Arrow.h"

#include <cmath>

#include "AssetPaths.h"
#include "engine/audio/Sound.h"
#include "engine/core/G.h"
#include "engine/core/Log.h"
#include "engine/core/Make.h"
#include "engine/core/State.h"
#include "engine/fx/Ease.h"
#include "engine/fx/Emitter.h"
#include "engine/fx/Tween.h"
#include "engine/math/Maths.h"
#include "ostrel/Character.h"

namespace ostrel {

Arrow* Arrow::fire(flx::Sprite* parent, double px, double py, double angleDegrees, double power,
                   Team team) {
  flx::TypedGroup<Arrow>* pool = Character::getArrows();
  if (pool == nullptr) {
    flx::log::trace("arrow: no arrow group in this state; shot dropped");
    return nullptr;
  }
  Arrow* arrow = pool->recycle([] { return flx::make<Arrow>(); });
  if (arrow != nullptr) arrow->launch(parent, px, py, angleDegrees, power, team);
  return arrow;
}

Arrow::Arrow() : flx::Sprite(0, 0, AssetPaths::arrow__png) {
  startPos = flx::make<flx::Object>(0, 0, 0, 0);

  trailEmitter = flx::make<flx::Emitter>(5, 5, 10);
  // Made as the trail needs them: a short flight uses few, and a volley makes its arrows at once.
  trailEmitter->loadParticlesOnDemand(AssetPaths::particle_star__png, 10);
  trailEmitter->scale.set({0.6, 0.6}, {0.6, 0.6}, {0, 0}, {0, 0});
  trailEmitter->launchMode = flx::EmitterMode::CIRCLE;
  // The stars all but stand still where they were left.
  trailEmitter->speed.set(0.01, 0);
  trailEmitter->lifespan.set(0.6);
  if (flx::State* s = flx::G::state()) s->add(trailEmitter);

  arrowHitSound = flx::make<flx::Sound>();
  arrowHitSound->loadEmbedded(AssetPaths::arrow_hit__mp3);
  arrowFlySound = flx::make<flx::Sound>();
  arrowFlySound->loadEmbedded(AssetPaths::arrow_fly__wav);
}

void Arrow::launch(flx::Sprite* shooter, double px, double py, double angleDegrees,
                   double power, Team side) {
  reset(px, py);
  angle = angleDegrees;
  const double a = (angleDegrees + 90) / ANGLE_MULTIPLIER;
  velocity.set(-flx::math::cos(a) * power, -flx::math::sin(a) * power);
  acceleration.set(0, GRAVITY);
  parent = shooter;
  team = side;
  alpha = 1;
  solid = true;
  startPos->setPosition(px, py);
  // A hit on a fighter is ignored while either component is exactly 0 (the play state's guard),
  // so a level shot gets a token vertical speed and can hit at once.
  if (velocity.x == 0) velocity.x = 0.01;
  if (velocity.y == 0) velocity.y = 0.01;
  trailEmitter->setPosition(x + origin.x, y + origin.y);
  // Also brings back the emitter that finishKill() killed.
  trailEmitter->start(false, 0.1, 0);
}

void Arrow::update(double elapsed) {
  flx::Sprite::update(elapsed);
  trailEmitter->setPosition(x + origin.x, y + origin.y);
  if (!alive) {
    arrowFlySound->stop();
    return;
  }
  const flx::Rect& world = flx::G::worldBounds;
  // The top edge is left open: an arrow shot over the level comes down again.
  if (x < world.x || x > world.x + world.width || y > world.y + world.height) {
    finishKill();
    return;
  }
  angle = flx::math::atan2(velocity.y, velocity.x) * ANGLE_MULTIPLIER;
  arrowFlySound->play();
  arrowFlySound->proximity(x, y, startPos, FLY_SOUND_RADIUS, true);
}

void Arrow::kill() {
  arrowHitSound->play();
  alive = false;
  solid = false;
  trailEmitter->emitting = false;
  velocity.set(0, 0);
  acceleration.y = 0;
  if (fadeTween != nullptr) fadeTween->cancel();
  flx::TweenOptions fade;
  fade.ease = flx::Ease::elasticIn;
  fade.onComplete = [this](flx::Tween&) { finishKill(); };
  fadeTween = flx::Tween::tween(alpha, 0, FADE_TIME, fade);
}

void Arrow::finishKill() {
  if (fadeTween != nullptr) {
    fadeTween->cancel();
    fadeTween = nullptr;
  }
  flx::Basic::kill();  // alive = exists = false, and the pool may hand this arrow out again
  solid = false;
  arrowFlySound->stop();
  trailEmitter->kill();
}

}  // namespace ostrel
