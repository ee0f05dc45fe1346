// One pooled particle of an emitter: a sprite with a life that blends its looks from birth to death.
#pragma once

#include "engine/core/Sprite.h"
#include "engine/fx/Range.h"
#include "engine/gfx/Color.h"
#include "engine/math/Point.h"

namespace flx {

class Particle : public Sprite {
 public:
  // Dormant (not existing) until an emitter launches it; takes part in no collision.
  Particle();

  // Ages the particle; at the end of its life it is killed (back to the pool). Otherwise the
  // interpolated values for this point of its life are applied, then the sprite moves.
  void update(double elapsed) override;
  void reset(double px, double py) override;
  // Called by the emitter after it gave the particle its values.
  virtual void onEmit() {}

  // Seconds; 0 lives until killed.
  double lifespan = 0;
  // Seconds since launch.
  double age = 0;
  // age / lifespan, 0..1 (0 while the lifespan is 0).
  double percent = 0;

  // The values chosen at launch, blended linearly over the life. The velocity is blended only
  // when its two ends differ, so acceleration and drag work on an unchanging launch speed.
  Range<Point> velocityRange;
  Range<double> angularVelocityRange;
  Range<Point> scaleRange{{1, 1}, {1, 1}};
  Range<double> alphaRange{1, 1};
  Range<Color> colorRange{Color::WHITE, Color::WHITE};
  Range<Point> accelerationRange;
  Range<Point> dragRange;
};

}  // namespace flx
