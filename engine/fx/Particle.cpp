// Particle life: ageing and the blend from launch values to end values.
#include "engine/fx/Particle.h"

#include "engine/fx/Registry.h"

namespace flx {

namespace {
double lerp(double a, double b, double t) { return a + (b - a) * t; }
Point lerp(const Point& a, const Point& b, double t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }
}  // namespace

Particle::Particle() {
  exists = false;
  alive = false;
  solid = false;
}

void Particle::reset(double px, double py) {
  Sprite::reset(px, py);
  age = 0;
  percent = 0;
}

void Particle::update(double elapsed) {
  age += elapsed;
  if (lifespan > 0) {
    // A hair of tolerance so a 0.5 s particle lives exactly 30 frames.
    if (age >= lifespan - fx::TIME_EPSILON) {
      kill();
      return;
    }
    percent = age / lifespan;
  } else {
    percent = 0;
  }
  if (!(velocityRange.min == velocityRange.max)) {
    velocity = lerp(velocityRange.min, velocityRange.max, percent);
  }
  angularVelocity = lerp(angularVelocityRange.min, angularVelocityRange.max, percent);
  scale = lerp(scaleRange.min, scaleRange.max, percent);
  alpha = lerp(alphaRange.min, alphaRange.max, percent);
  // Most particles keep one tint all their life; blending a colour with itself gives it back.
  color = colorRange.min == colorRange.max ? colorRange.min
                                           : Color::interpolate(colorRange.min, colorRange.max, percent);
  acceleration = lerp(accelerationRange.min, accelerationRange.max, percent);
  drag = lerp(dragRange.min, dragRange.max, percent);
  Sprite::update(elapsed);
}

}  // namespace flx
