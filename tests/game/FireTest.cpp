// Campfires and tire fires: where their smoke and flames leave, how they move and how fast they come.
#include "ostrel/Fire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/G.h"
#include "engine/core/Make.h"
#include "engine/fx/Emitter.h"
#include "game/SceneryGame.h"
#include "ostrel/Campfire.h"
#include "ostrel/Tirefire.h"

namespace {

using scenerytest::SceneState;
using scenerytest::SceneryGame;

// The emit point is absolute, for a fire placed at (100, 200). The campfire's is its centre, 100 +
// 16 / 2 and 200 + 16 / 2. The tire fire's is centred across, 100 + 64 / 2, but at 22 px down it
// lies below the middle of its 32 px height.
struct FireCase {
  std::string kind;
  double emitX;
  double emitY;
  int width;
  int height;
  double driftMin;
  double smokeLifespan;
  int smokePerSecond;
  int flamesPerSecond;
};

const FireCase FIRES[] = {
    {"campfire", 108, 208, 16, 16, 0, 10, 10, 25},
    {"tirefire", 132, 222, 64, 32, 3, 15, 20, 33},
};

// Any name other than "campfire" gives a tire fire. The position must stay (100, 200), since the
// emit points in the table depend on it.
ostrel::Fire* makeFire(const std::string& kind) {
  if (kind == "campfire") return flx::make<ostrel::Campfire>(100, 200);
  return flx::make<ostrel::Tirefire>(100, 200);
}

int living(const flx::Emitter& e) { return e.countLiving(); }

TEST(Fire, StreamsLeaveFromTheFiresPointBehindTheFire) {
  for (const FireCase& c : FIRES) {
    SCOPED_TRACE(c.kind);
    SceneryGame g;
    ostrel::Fire* fire = nullptr;
    SceneState* s = g.enter([&](SceneState& st) { fire = static_cast<ostrel::Fire*>(st.add(makeFire(c.kind))); });
    ASSERT_NE(fire->trailEmitter, nullptr);
    ASSERT_NE(fire->fireParticle, nullptr);
    // Smoke, flames, then the fire over them.
    ASSERT_EQ(s->members().size(), 3u);
    EXPECT_EQ(s->members()[0], fire->trailEmitter);
    EXPECT_EQ(s->members()[1], fire->fireParticle);
    EXPECT_EQ(s->members()[2], fire);
    EXPECT_EQ(fire->width, c.width);
    EXPECT_EQ(fire->height, c.height);
    EXPECT_EQ(fire->animation.frameIndex, 0);
    for (const flx::Emitter* e : {fire->trailEmitter, fire->fireParticle}) {
      EXPECT_EQ(e->x, c.emitX);
      EXPECT_EQ(e->y, c.emitY);
      EXPECT_TRUE(e->emitting);
    }
    EXPECT_EQ(fire->trailEmitter->length(), 100);
    EXPECT_EQ(fire->fireParticle->length(), 50);  // a hundred asked for, the pool holds fifty
  }
}

TEST(Fire, SmokeRisesAndLeansRightFlamesRiseFasterAndBothShrink) {
  for (const FireCase& c : FIRES) {
    SCOPED_TRACE(c.kind);
    SceneryGame g;
    ostrel::Fire* fire = nullptr;
    g.enter([&](SceneState& st) { fire = static_cast<ostrel::Fire*>(st.add(makeFire(c.kind))); });
    // enter() has already run one frame, so 119 more make 120. No smoke has expired by then, which
    // gives 20 or 40 puffs, while flames die after a second and level off at 25 or 33.
    g.step(119);  // two seconds in all

    // A steady stream: one puff per interval, flames at their own rate (each lives 1 s).
    EXPECT_NEAR(living(*fire->trailEmitter), 2 * c.smokePerSecond, 2);
    EXPECT_NEAR(living(*fire->fireParticle), c.flamesPerSecond, 2);

    int smoke = 0;
    fire->trailEmitter->forEachOf([&](flx::Particle& p) {
      // Particles not in the air stay in the pool, and their values say nothing about the stream.
      if (!p.alive) return;
      ++smoke;
      EXPECT_GE(p.acceleration.x, c.driftMin);
      EXPECT_LE(p.acceleration.x, 4);
      EXPECT_EQ(p.acceleration.y, -25);
      EXPECT_DOUBLE_EQ(p.lifespan, c.smokeLifespan);
      EXPECT_NEAR(std::hypot(p.velocityRange.min.x, p.velocityRange.min.y), 5, 1e-9);
      // Even a puff sent straight down at 5 px a second is stopped by the upward pull of 25 after
      // 0.2 s, having sunk 0.5 px, so 1 px of slack is enough.
      EXPECT_LT(p.y + p.height / 2, c.emitY + 1) << "smoke only goes up once it is under way";
      // Size falls in step with age: a campfire puff 2 s into its 10 has a scale of 0.8.
      EXPECT_NEAR(p.scale.x, 1 - p.percent, 0.02);
    });
    // Without a living puff the checks in the callback would pass unrun.
    EXPECT_GT(smoke, 0);
    fire->fireParticle->forEachOf([&](flx::Particle& p) {
      if (!p.alive) return;
      EXPECT_EQ(p.acceleration.x, 0);
      EXPECT_EQ(p.acceleration.y, -20);
      EXPECT_DOUBLE_EQ(p.lifespan, 1);
      const double speed = std::hypot(p.velocityRange.min.x, p.velocityRange.min.y);
      EXPECT_GE(speed, 5);
      EXPECT_LE(speed, 25);
      EXPECT_NEAR(p.scale.x, 1 - p.percent, 0.02);
    });
  }
}

// Puffs live 15 s, so 20 a second would need 300 of them, three times the pool. To keep the stream
// going, the emitter has to reuse puffs that are still in the air.
TEST(Fire, TireFireSmokeKeepsComingWhenItsPoolIsFull) {
  SceneryGame g;
  ostrel::Fire* fire = nullptr;
  g.enter([&](SceneState& st) { fire = static_cast<ostrel::Fire*>(st.add(flx::make<ostrel::Tirefire>(100, 200))); });
  // At 20 puffs a second the 100 are all in the air after 5 s; at 8 s the newest is still fresh.
  g.step(479);
  EXPECT_EQ(fire->trailEmitter->countLiving(), 100);
  // Age in seconds is percent times lifespan. New puffs come every 0.05 s, so the youngest should
  // be under 0.1. If the stream had stopped when the pool filled, the youngest would be about 3 s
  // old, the minimum would stay at its starting 1, and the check would fail.
  double youngest = 1;
  fire->trailEmitter->forEachOf([&](flx::Particle& p) { youngest = std::min(youngest, p.percent * p.lifespan); });
  EXPECT_LT(youngest, 0.1);
}

}  // namespace
