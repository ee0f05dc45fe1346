// The particle emitter: bursts, streams, launch ranges, life and the blend to end values.
#include "engine/fx/Emitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Make.h"
#include "engine/math/Angle.h"
#include "FxTestGame.h"

namespace {

using fxtest::TestGame;

// An emitter holding at most `size` particles in a fresh fixture state, filled by `fill`.
flx::Emitter* emitterWith(TestGame& g, int size, const std::function<void(flx::Emitter&)>& fill,
                          double px = 0, double py = 0) {
  flx::Emitter* e = nullptr;
  g.enter([&](fxtest::FixtureState& st) {
    e = flx::make<flx::Emitter>(px, py, size);
    fill(*e);
    st.add(e);
  });
  return e;
}

// An emitter of `size` plain particles in a fresh fixture state.
flx::Emitter* makeEmitter(TestGame& g, int size, double px = 0, double py = 0) {
  return emitterWith(g, size, [size](flx::Emitter& e) { e.makeParticles(2, 2, flx::Color::RED, size); }, px, py);
}

TEST(Emitter, BurstLaunchesItsQuantityOnceFromThePool) {
  struct Case {
    int poolSize;
    int quantity;
    int bursts;
    int expectedLiving;
  };
  const Case cases[] = {
      {100, 30, 1, 30},
      {100, 30, 2, 60},   // two hits in a row: each sprays its own 30
      {100, 0, 1, 100},   // 0 means the whole pool
      {50, 30, 2, 50},    // more than the pool holds: the rest are skipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.poolSize << " " << c.quantity << " x" << c.bursts);
    TestGame g;
    flx::Emitter* e = makeEmitter(g, c.poolSize);
    ASSERT_EQ(e->length(), c.poolSize);
    EXPECT_EQ(e->countLiving(), 0);
    for (int i = 0; i < c.bursts; ++i) {
      e->start(true, 0, c.quantity);
      g.game.step();
    }
    EXPECT_EQ(e->countLiving(), c.expectedLiving);
    EXPECT_FALSE(e->emitting);
  }
}

TEST(Emitter, FullPoolSkipsOrCutsTheOldestShort) {
  for (bool reuse : {false, true}) {
    SCOPED_TRACE(reuse);
    TestGame g;
    flx::Emitter* e = makeEmitter(g, 10);
    e->lifespan.set(5);
    e->reuseOldest = reuse;
    e->start(false, 0.1, 0);
    g.game.step(90);  // 15 wanted in 1.5 s, 10 held
    EXPECT_EQ(e->countLiving(), 10);
    double youngest = 1;
    e->forEachOf([&](flx::Particle& p) { youngest = std::min(youngest, p.percent); });
    // Skipping, the newest left at 1 s (the tenth of 0.1 s intervals); reusing, it is new.
    if (reuse) {
      EXPECT_LT(youngest * 5, 0.1);
    } else {
      EXPECT_GT(youngest * 5, 0.45);
    }
  }
}

TEST(Emitter, StreamEmitsOnePerIntervalUpToItsQuantity) {
  TestGame g;
  flx::Emitter* e = makeEmitter(g, 100);
  e->lifespan.set(10);
  e->start(false, 0.1, 0);
  g.game.step(60);
  EXPECT_EQ(e->countLiving(), 10);
  EXPECT_TRUE(e->emitting);

  TestGame g2;
  flx::Emitter* limited = makeEmitter(g2, 100);
  limited->lifespan.set(10);
  limited->start(false, 0.01, 5);  // faster than a frame: several per frame
  g2.game.step(2);
  EXPECT_EQ(limited->countLiving(), 3);
  g2.game.step(10);
  EXPECT_EQ(limited->countLiving(), 5);
  EXPECT_FALSE(limited->emitting);

  TestGame g3;
  flx::Emitter* off = makeEmitter(g3, 100);
  off->start(false, 0.01, 0);
  off->emitting = false;  // the bows start their stars this way and switch them on later
  g3.game.step(30);
  EXPECT_EQ(off->countLiving(), 0);
}

TEST(Emitter, CircleModePicksDirectionAndSpeedFromTheirRanges) {
  TestGame g;
  flx::Emitter* e = makeEmitter(g, 100, 40, 30);
  e->launchMode = flx::EmitterMode::CIRCLE;
  e->speed.set(50, 80);
  e->launchAngle.set(65, 115);  // a hit from above: 90 +- 25 degrees
  e->lifespan.set(0.5);
  e->start(true, 0, 100);
  g.game.step();
  double minAngle = 1e9;
  double maxAngle = -1e9;
  e->forEachAliveOf([&](flx::Particle& p) {
    const double speed = p.velocity.length();
    EXPECT_GE(speed, 50);
    EXPECT_LT(speed, 80);
    const double a = std::atan2(p.velocity.y, p.velocity.x) * flx::angle::TO_DEG;
    minAngle = std::min(minAngle, a);
    maxAngle = std::max(maxAngle, a);
    // Each centre started on the emitter's point and moved one frame.
    EXPECT_NEAR(p.x + p.width / 2, 40 + p.velocity.x / 60, 1e-6);
  });
  EXPECT_GE(minAngle, 65);
  EXPECT_LT(maxAngle, 115);
  EXPECT_LT(minAngle, 70);  // the whole range is used
  EXPECT_GT(maxAngle, 110);
}

TEST(Emitter, ParticlesStartInsideTheLaunchBox) {
  TestGame g;
  flx::Emitter* e = makeEmitter(g, 50, 100, 200);
  e->setSize(800, 600);
  e->speed.set(0);
  e->start(true, 0, 0);
  g.game.step();
  double maxX = 0;
  e->forEachAliveOf([&](flx::Particle& p) {
    const double cx = p.x + p.width / 2;
    const double cy = p.y + p.height / 2;
    EXPECT_GE(cx, 100);
    EXPECT_LT(cx, 900);
    EXPECT_GE(cy, 200);
    EXPECT_LT(cy, 800);
    maxX = std::max(maxX, cx);
  });
  EXPECT_GT(maxX, 500);
}

TEST(Emitter, ValuesBlendFromBirthToDeathOverTheLifespan) {
  TestGame g;
  flx::Emitter* e = makeEmitter(g, 1);
  e->speed.set(0);
  e->lifespan.set(0.6);
  e->scale.set({0.6, 0.6}, {0.6, 0.6}, {0, 0}, {0, 0});
  e->alpha.set(1, 1, 0, 0);
  e->color.set(flx::Color::WHITE, flx::Color::WHITE, flx::Color::BLACK, flx::Color::BLACK);
  e->acceleration.set({0, -20});
  e->start(true, 0, 1);
  g.game.step(18);  // half of the 36 frames of its life
  flx::Particle* p = e->at(0);
  ASSERT_TRUE(p->alive);
  EXPECT_NEAR(p->scale.x, 0.3, 1e-9);
  EXPECT_NEAR(p->scale.y, 0.3, 1e-9);
  EXPECT_NEAR(p->alpha, 0.5, 1e-9);
  EXPECT_EQ(p->color, flx::Color::interpolate(flx::Color::WHITE, flx::Color::BLACK, 0.5));
  // The acceleration's end follows its start, so it pulls the same all life long.
  EXPECT_EQ(p->acceleration, flx::Point(0, -20));
  EXPECT_NEAR(p->velocity.y, -20 * 18 / 60.0, 1e-9);

  g.game.step(17);
  EXPECT_TRUE(p->alive);
  g.game.step();
  EXPECT_FALSE(p->exists);  // 36 frames: back in the pool
}

TEST(Emitter, KillStopsEmissionAndHidesEveryParticle) {
  TestGame g;
  flx::Emitter* e = makeEmitter(g, 20);
  e->start(false, 0.05, 0);
  g.game.step(30);
  ASSERT_GT(e->countLiving(), 5);
  e->kill();
  EXPECT_FALSE(e->emitting);
  EXPECT_EQ(e->countLiving(), 0);
  int existing = 0;
  e->forEachOf([&](flx::Particle& p) { existing += p.exists ? 1 : 0; });
  EXPECT_EQ(existing, 0);
  // A new start brings it back (a fighter hit again after its emitter was killed still bleeds).
  e->start(true, 0, 4);
  g.game.step();
  EXPECT_EQ(e->countLiving(), 4);
}

// What a pool shows frame by frame: each slot's particle, where it is and whether it flies.
struct Seen {
  bool exists;
  double x, y, scale;
  bool operator==(const Seen&) const = default;
};
using Frames = std::vector<std::vector<Seen>>;

struct PoolCase {
  const char* name;
  int maxSize;
  int quantity;
  bool explode;
  double frequency;
  double lifespan;
  bool reuseOldest;
};

// Runs the same emitter over 80 frames with its pool loaded up front or on demand.
Frames runPool(const PoolCase& c, bool onDemand, int* madeAtStart) {
  TestGame g;
  flx::Emitter* e = emitterWith(
      g, c.maxSize,
      [&](flx::Emitter& em) {
        if (onDemand) {
          em.loadParticlesOnDemand("assets/images/particle_star.png", c.quantity);
        } else {
          em.loadParticles("assets/images/particle_star.png", c.quantity);
        }
        em.setSize(30, 10);
        em.speed.set(20, 60);
        em.scale.set({0.6, 0.6}, {0.6, 0.6}, {0, 0}, {0, 0});
        em.lifespan.set(c.lifespan);
        em.reuseOldest = c.reuseOldest;
      },
      10, 20);
  *madeAtStart = e->length();
  Frames frames;
  for (int f = 0; f < 80; ++f) {
    if (f % 40 == 0) e->start(c.explode, c.frequency, 0);
    g.game.step();
    std::vector<Seen> slots;
    e->forEachOf([&](flx::Particle& p) { slots.push_back({p.exists, p.x, p.y, p.scale.x}); });
    frames.push_back(std::move(slots));
  }
  return frames;
}

TEST(Emitter, OnDemandPoolMatchesOneLoadedUpFront) {
  const PoolCase cases[] = {
      {"stream uses part of the pool", 10, 10, false, 0.1, 0.6, false},
      {"stream outgrows the pool", 6, 10, false, 0.05, 1.0, false},
      {"stream cuts the oldest short", 6, 10, false, 0.05, 1.0, true},
      {"whole-pool burst", 0, 8, true, 0, 0.5, false},
  };
  for (const PoolCase& c : cases) {
    SCOPED_TRACE(c.name);
    int eagerMade = 0;
    int lazyMade = 0;
    const Frames eager = runPool(c, false, &eagerMade);
    const Frames lazy = runPool(c, true, &lazyMade);
    EXPECT_EQ(lazyMade, 0);
    EXPECT_EQ(eagerMade, c.maxSize > 0 ? std::min(c.maxSize, c.quantity) : c.quantity);
    ASSERT_EQ(eager.size(), lazy.size());
    bool flew = false;
    for (std::size_t f = 0; f < eager.size(); ++f) {
      SCOPED_TRACE(f);
      ASSERT_LE(lazy[f].size(), eager[f].size());
      for (std::size_t i = 0; i < eager[f].size(); ++i) {
        if (i < lazy[f].size()) {
          EXPECT_EQ(lazy[f][i], eager[f][i]) << "slot " << i;
        } else {
          EXPECT_FALSE(eager[f][i].exists) << "slot " << i << " flies but was never made";
        }
        flew = flew || eager[f][i].exists;
      }
    }
    EXPECT_TRUE(flew);
  }
  // The first case's stream never has more than 6 stars out, so it never makes the other 4.
  int made = 0;
  EXPECT_LT(runPool(cases[0], true, &made).back().size(), 10u);
}

TEST(Emitter, ParticlesAddedAfterAnOnDemandPoolComeAfterIt) {
  TestGame g;
  flx::Emitter* e = emitterWith(g, 6, [](flx::Emitter& em) {
    em.loadParticlesOnDemand("assets/images/particle_star.png", 4);
    em.makeParticles(2, 2, flx::Color::RED, 5);  // the limit leaves room for two
  });
  ASSERT_EQ(e->length(), 6);
  EXPECT_EQ(e->poolSize(), 6);
  const flx::Bitmap* star = e->at(0)->graphic().get();
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(e->at(i)->graphic().get() == star, i < 4) << i;
  }
}

TEST(Emitter, LoadedParticlesShowTheImageAndRespectTheSizeLimit) {
  TestGame g;
  flx::Emitter* e =
      emitterWith(g, 50, [](flx::Emitter& em) { em.loadParticles("assets/images/flame_particle.png", 100); });
  EXPECT_EQ(e->length(), 50);
  EXPECT_NE(e->at(0)->graphic(), nullptr);
}

}  // namespace
