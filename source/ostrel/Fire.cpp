// The smoke and flame streams of the level's fires.
#include "ostrel/Fire.h"

#include "AssetPaths.h"
#include "engine/core/G.h"
#include "engine/core/Make.h"
#include "engine/core/State.h"
#include "engine/fx/Emitter.h"

namespace ostrel {

namespace {
constexpr int SMOKE_POOL = 100;
constexpr int FLAME_POOL = 50;
constexpr double SMOKE_DRIFT_MAX = 4;  // px/s² to the right
constexpr double SMOKE_RISE = -25;     // px/s², upwards
constexpr double SMOKE_SPEED = 5;      // px/s at launch
constexpr double FLAME_SPEED_MIN = 5;
constexpr double FLAME_SPEED_MAX = 25;
constexpr double FLAME_RISE = -20;
constexpr double FLAME_LIFESPAN = 1;  // seconds

// Every particle starts at full size and shrinks to nothing over its life.
void shrinkOverLife(flx::Emitter& e) { e.scale.set({1, 1}, {1, 1}, {0, 0}, {0, 0}); }
}  // namespace

Fire::Fire(double px, double py, const Settings& settings) : flx::Sprite(px, py) {
  loadGraphic(settings.image, true, settings.frameWidth, settings.frameHeight);
  const double ex = px + settings.emitX;
  const double ey = py + settings.emitY;

  trailEmitter = flx::make<flx::Emitter>(ex, ey, SMOKE_POOL);
  trailEmitter->loadParticles(AssetPaths::smoke_Particle__png, SMOKE_POOL);
  shrinkOverLife(*trailEmitter);
  trailEmitter->launchMode = flx::EmitterMode::CIRCLE;
  trailEmitter->speed.set(SMOKE_SPEED, SMOKE_SPEED);
  trailEmitter->acceleration.set({settings.smokeDriftMin, SMOKE_RISE}, {SMOKE_DRIFT_MAX, SMOKE_RISE});
  trailEmitter->lifespan.set(settings.smokeLifespan);
  // A tire fire's smoke outlives its pool (15 s at 20 puffs a second from 100): the oldest puffs,
  // far up by then, give way so the column never breaks off.
  trailEmitter->reuseOldest = true;
  trailEmitter->start(false, settings.smokeInterval, 0);
  flx::G::state()->add(trailEmitter);

  // The flame pool is half the smoke's: a hundred are asked for, the pool keeps fifty.
  fireParticle = flx::make<flx::Emitter>(ex, ey, FLAME_POOL);
  fireParticle->loadParticles(AssetPaths::flame_particle__png, 100);
  shrinkOverLife(*fireParticle);
  fireParticle->launchMode = flx::EmitterMode::CIRCLE;
  fireParticle->speed.set(FLAME_SPEED_MIN, FLAME_SPEED_MAX);
  fireParticle->acceleration.set({0, FLAME_RISE});
  fireParticle->lifespan.set(FLAME_LIFESPAN);
  fireParticle->reuseOldest = true;
  fireParticle->start(false, settings.flameInterval, 0);
  flx::G::state()->add(fireParticle);
}

}  // namespace ostrel
