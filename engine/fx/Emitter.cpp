// Particle emission: bursts and streams, launch values drawn from the ranges.
#include "engine/fx/Emitter.h"

#include <cmath>

#include "engine/core/G.h"
#include "engine/core/Make.h"
#include "engine/math/Angle.h"

namespace flx {

namespace {
double pick(const Range<double>& r) { return G::random.floating(r.min, r.max); }
Point pick(const Range<Point>& r) {
  const double px = G::random.floating(r.min.x, r.max.x);
  return {px, G::random.floating(r.min.y, r.max.y)};
}
// A colour between the two ends of the range, one draw for all channels.
Color pick(const Range<Color>& r) {
  if (r.min == r.max) return r.min;
  return Color::interpolate(r.min, r.max, G::random.floating(0, 1));
}
}  // namespace

Emitter::Emitter(double px, double py, int size) : TypedGroup<Particle>(size), x(px), y(py) {}

Emitter& Emitter::loadParticles(std::string_view graphic, int quantity, int frameWidth,
                                int frameHeight) {
  const bool sheet = frameWidth > 0;
  for (int i = 0; i < quantity; ++i) {
    if (maxSize() > 0 && length() >= maxSize()) break;
    auto* p = make<Particle>();
    p->loadGraphic(graphic, sheet, frameWidth, frameHeight);
    if (sheet && p->numFrames() > 1) {
      p->animation.frameIndex = G::random.integer(0, p->numFrames() - 1);
    }
    add(p);
  }
  return *this;
}

Emitter& Emitter::makeParticles(int w, int h, Color c, int quantity) {
  for (int i = 0; i < quantity; ++i) {
    if (maxSize() > 0 && length() >= maxSize()) break;
    auto* p = make<Particle>();
    p->makeGraphic(w, h, c);
    add(p);
  }
  return *this;
}

Emitter& Emitter::start(bool explode, double streamFrequency, int quantity) {
  exists = true;
  alive = true;
  emitting = true;
  explode_ = explode;
  pendingBurst_ = explode;
  frequency = streamFrequency;
  quantity_ = quantity;
  emitted_ = 0;
  timer_ = 0;
  return *this;
}

Particle* Emitter::emitParticle() {
  Particle* p = getFirstAvailable();
  if (p == nullptr) return nullptr;  // every particle is in flight: this one is skipped
  p->reset(0, 0);

  p->lifespan = pick(lifespan);
  if (launchMode == EmitterMode::CIRCLE) {
    const double a = pick(launchAngle) * angle::TO_RAD;
    const Point dir{std::cos(a), std::sin(a)};
    const double startSpeed = pick(speed.start);
    const double endSpeed = pick(speed.end);
    p->velocityRange = {dir * startSpeed, dir * endSpeed};
  } else {
    const Point v0 = pick(velocity.start);
    p->velocityRange = {v0, pick(velocity.end)};
  }
  p->velocity = p->velocityRange.min;

  const double av0 = pick(angularVelocity.start);
  p->angularVelocityRange = {av0, pick(angularVelocity.end)};
  p->angularVelocity = av0;
  p->angle = pick(angle);

  Point s0 = pick(scale.start);
  Point s1 = pick(scale.end);
  if (keepScaleRatio) {
    s0.y = s0.x;
    s1.y = s1.x;
  }
  p->scaleRange = {s0, s1};
  p->scale = s0;

  const double a0 = pick(alpha.start);
  p->alphaRange = {a0, pick(alpha.end)};
  p->alpha = a0;
  const Color c0 = pick(color.start);
  p->colorRange = {c0, pick(color.end)};
  p->color = c0;
  const Point acc0 = pick(acceleration.start);
  p->accelerationRange = {acc0, pick(acceleration.end)};
  p->acceleration = acc0;
  const Point drag0 = pick(drag.start);
  p->dragRange = {drag0, pick(drag.end)};
  p->drag = drag0;

  // The particle's centre starts at a random point of the launch box.
  const double cx = x + G::random.floating(0, width);
  const double cy = y + G::random.floating(0, height);
  p->setPosition(cx - p->width * 0.5, cy - p->height * 0.5);
  p->last.set(p->x, p->y);
  p->onEmit();
  return p;
}

void Emitter::update(double elapsed) {
  if (emitting) {
    if (explode_) {
      if (pendingBurst_) {
        pendingBurst_ = false;
        const int count = quantity_ > 0 ? quantity_ : length();
        for (int i = 0; i < count; ++i) emitParticle();
        emitting = false;
      }
    } else if (frequency <= 0) {
      // No interval: one particle a frame.
      emitParticle();
      ++emitted_;
    } else {
      timer_ += elapsed;
      while (emitting && timer_ >= frequency - 1e-9) {
        timer_ -= frequency;
        emitParticle();
        ++emitted_;
        if (quantity_ > 0 && emitted_ >= quantity_) emitting = false;
      }
    }
    if (!explode_ && quantity_ > 0 && emitted_ >= quantity_) emitting = false;
  }
  TypedGroup<Particle>::update(elapsed);
}

void Emitter::kill() {
  emitting = false;
  pendingBurst_ = false;
  TypedGroup<Particle>::kill();
}

}  // namespace flx
