// A particle emitter: a pool of particles launched in bursts or as a stream from a point or box.
#pragma once

#include <string_view>

#include "engine/core/TypedGroup.h"
#include "engine/gfx/BitmapCache.h"
#include "engine/fx/Particle.h"
#include "engine/fx/Range.h"
#include "engine/gfx/Color.h"
#include "engine/math/Point.h"

namespace flx {

enum class EmitterMode {
  SQUARE,  // the velocity is picked per axis from `velocity`
  CIRCLE,  // a direction from `launchAngle` and a speed from `speed`
};

class Emitter : public TypedGroup<Particle> {
 public:
  // `size` is the most particles it holds (0: no limit).
  explicit Emitter(double px = 0, double py = 0, int size = 0);

  // Adds `quantity` particles showing the image at `graphic` (a missing image shows the
  // placeholder). With frame sizes given, each particle shows a random frame of the sheet.
  Emitter& loadParticles(std::string_view graphic, int quantity = 50, int frameWidth = 0,
                         int frameHeight = 0);
  // Adds `quantity` particles of one colour, w x h pixels.
  Emitter& makeParticles(int w = 2, int h = 2, Color c = Color::WHITE, int quantity = 50);
  // Like loadParticles for a whole image, but each particle is made the first time the pool
  // needs it. Particles are made in slot order, so the emitter behaves exactly like one loaded
  // up front; only length() counts the particles made so far. For the many small emitters that
  // are made in a hurry (one per arrow) and rarely use all of their pool.
  Emitter& loadParticlesOnDemand(std::string_view graphic, int quantity);
  // Particles in the pool, made or still to be made on demand.
  int poolSize() const { return length() + onDemand_; }

  // explode: on the next update `quantity` particles leave at once (0: every one in the pool),
  // then emission stops. Otherwise a stream: one particle every `frequency` seconds until
  // `quantity` have left (0: without end).
  Emitter& start(bool explode = true, double frequency = 0.1, int quantity = 0);
  // Launches one particle now. When every particle is in flight: nullptr, or with
  // `reuseOldest` the particle furthest through its life starts again.
  Particle* emitParticle();

  // Emission first (so a particle launched now moves from this frame), then the particles.
  void update(double elapsed) override;
  // Stops emitting and kills every particle (they vanish), then the emitter itself.
  void kill() override;

  void setPosition(double px, double py) {
    x = px;
    y = py;
  }
  void setSize(double w, double h) {
    width = w;
    height = h;
  }

  // The launch box: a particle's centre starts at a random point of it (a point when 0 x 0).
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  bool emitting = false;
  double frequency = 0.1;  // seconds between particles of a stream
  // A stream that needs more particles than the pool holds keeps flowing by cutting the oldest
  // short, instead of pausing until one ends.
  bool reuseOldest = false;

  EmitterMode launchMode = EmitterMode::CIRCLE;
  Range<double> launchAngle{-180, 180};             // degrees, circle mode
  RangeBounds<double> speed{0, 100};                // px/s, circle mode
  RangeBounds<Point> velocity{{-100, -100}, {100, 100}};  // px/s per axis, square mode
  Range<double> lifespan{3, 3};                     // seconds
  RangeBounds<Point> scale{{1, 1}};
  // Scale x and y from one draw (the particle keeps its proportions).
  bool keepScaleRatio = false;
  RangeBounds<double> alpha{1};
  RangeBounds<Color> color{Color::WHITE};
  RangeBounds<Point> acceleration{{0, 0}};
  RangeBounds<Point> drag{{0, 0}};
  RangeBounds<double> angularVelocity{0};           // degrees per second
  Range<double> angle{0, 0};                        // degrees at launch

 private:
  // The next particle of an on-demand pool; nullptr when none is left to make.
  Particle* makeOnDemand();
  // Makes the rest of an on-demand pool now, before particles of another kind are added after it.
  void makeAllOnDemand();

  BitmapPtr onDemandGraphic_;
  int onDemand_ = 0;  // particles still to be made on demand
  bool explode_ = false;
  bool pendingBurst_ = false;
  int quantity_ = 0;
  int emitted_ = 0;
  double timer_ = 0;
};

}  // namespace flx
