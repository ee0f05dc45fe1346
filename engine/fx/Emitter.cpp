// Particle emission: bursts and streams, launch values drawn from the ranges.
#include "engine/fx/Emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Globals.h"
#include "engine/core/Make.h"
#include "engine/fx/Registry.h"
#include "engine/gfx/BitmapCache.h"
#include "engine/math/Angle.h"
#include "engine/math/Maths.h"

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

// Birth and death values. An end range left equal to the start range keeps the birth value, so
// a particle does not change speed or size of its own accord.
template <typename T>
Range<T> pickBounds(const RangeBounds<T>& r) {
  const T first = pick(r.start);
  const bool follows = r.end.min == r.start.min && r.end.max == r.start.max;
  return {first, follows ? first : pick(r.end)};
}
}  // namespace

Emitter::Emitter(double px, double py, int size) : TypedGroup<Particle>(size), x(px), y(py) {}

Emitter& Emitter::loadParticles(std::string_view graphic, int quantity, int frameWidth,
                                int frameHeight) {
  makeAllOnDemand();
  const bool sheet = frameWidth > 0;
  // One look-up for the lot: every particle shares the cached image.
  const BitmapPtr image = quantity > 0 ? G::bitmap.load(graphic) : nullptr;
  for (int i = 0; i < quantity; ++i) {
    if (maxSize() > 0 && length() >= maxSize()) break;
    auto* p = make<Particle>();
    p->loadBitmap(image, sheet, frameWidth, frameHeight);
    if (sheet && p->numFrames() > 1) {
      p->animation.frameIndex = G::random.integer(0, p->numFrames() - 1);
    }
    add(p);
  }
  return *this;
}

Emitter& Emitter::makeParticles(int w, int h, Color c, int quantity) {
  makeAllOnDemand();
  for (int i = 0; i < quantity; ++i) {
    if (maxSize() > 0 && length() >= maxSize()) break;
    auto* p = make<Particle>();
    p->makeGraphic(w, h, c);
    add(p);
  }
  return *this;
}

Emitter& Emitter::loadParticlesOnDemand(std::string_view graphic, int quantity) {
  makeAllOnDemand();
  const int room = maxSize() > 0 ? maxSize() - length() : quantity;
  onDemand_ = std::max(0, std::min(quantity, room));
  if (onDemand_ > 0) onDemandGraphic_ = G::bitmap.load(graphic);
  return *this;
}

Particle* Emitter::makeOnDemand() {
  if (onDemand_ <= 0) return nullptr;
  --onDemand_;
  auto* p = make<Particle>();
  p->loadBitmap(onDemandGraphic_);
  if (onDemand_ == 0) onDemandGraphic_.reset();
  return add(p);
}

void Emitter::makeAllOnDemand() {
  while (onDemand_ > 0) makeOnDemand();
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
  // Every particle made so far is in flight: the next of the pool takes the next slot, as it
  // would have had it been made up front.
  if (p == nullptr) p = makeOnDemand();
  if (p == nullptr && reuseOldest) {
    forEachOf([&p](Particle& q) {
      if (p == nullptr || q.percent > p->percent) p = &q;
    });
  }
  if (p == nullptr) return nullptr;  // every particle is in flight: this one is skipped
  p->reset(0, 0);

  p->lifespan = pick(lifespan);
  if (launchMode == EmitterMode::CIRCLE) {
    const double a = pick(launchAngle) * angle::TO_RAD;
    const Point dir{flx::math::cos(a), flx::math::sin(a)};
    const Range<double> s = pickBounds(speed);
    p->velocityRange = {dir * s.min, dir * s.max};
  } else {
    p->velocityRange = pickBounds(velocity);
  }
  p->velocity = p->velocityRange.min;

  p->angularVelocityRange = pickBounds(angularVelocity);
  p->angularVelocity = p->angularVelocityRange.min;
  p->angle = pick(angle);

  p->scaleRange = pickBounds(scale);
  if (keepScaleRatio) {
    p->scaleRange.min.y = p->scaleRange.min.x;
    p->scaleRange.max.y = p->scaleRange.max.x;
  }
  p->scale = p->scaleRange.min;
  p->alphaRange = pickBounds(alpha);
  p->alpha = p->alphaRange.min;
  p->colorRange = pickBounds(color);
  p->color = p->colorRange.min;
  p->accelerationRange = pickBounds(acceleration);
  p->acceleration = p->accelerationRange.min;
  p->dragRange = pickBounds(drag);
  p->drag = p->dragRange.min;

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
        const int count = quantity_ > 0 ? quantity_ : poolSize();
        for (int i = 0; i < count; ++i) emitParticle();
        emitting = false;
      }
    } else if (frequency <= 0) {
      // No interval: one particle a frame.
      emitParticle();
      ++emitted_;
    } else {
      timer_ += elapsed;
      while (emitting && timer_ >= frequency - fx::TIME_EPSILON) {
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
