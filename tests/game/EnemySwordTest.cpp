// The sword enemy: its patrol spin, the stop and hop when alerted, the charge, and its noise.
#include "ostrel/EnemySword.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "AssetPaths.h"
#include "EnemyArena.h"
#include "engine/audio/Sound.h"
#include "ostrel/Sword.h"

namespace {

using enemytest::ArenaState;
using enemytest::EnemyArena;
using ostrel::EnemySword;
using ostrel::Sword;

Sword& swordOf(EnemySword& e) { return *dynamic_cast<Sword*>(e.getArm()); }

// Jim at x 20; the enemy patrols right, away from him, until a hit from behind.
TEST(EnemySword, HitFromBehindStopsItThenItHopsAndChargesWithTheChaseSpin) {
  EnemyArena a;
  EnemySword* e = nullptr;
  a.enter(20, [&](ArenaState& s) {
    e = a.spawn<EnemySword>(s, 500);
    e->addPatrolPoint(flx::Point(900, 0));
  });
  // The spin follows the speed after the frame's motion, which steering leaves as it is.
  a.game.step(90);
  EXPECT_GT(e->velocity.x, 80);
  EXPECT_LE(e->velocity.x, 100);
  EXPECT_EQ(swordOf(*e).spinDir, "right");
  EXPECT_DOUBLE_EQ(swordOf(*e).spinSpeed, e->velocity.x / 40);
  EXPECT_FALSE(e->detected);

  const std::size_t noisesBefore = flx::G::sound.log().size();
  e->takeDamage(10, 180);
  EXPECT_EQ(e->velocity.x, 0);
  EXPECT_EQ(e->movementSpeedMax, 240);
  EXPECT_TRUE(e->detected);
  EXPECT_FALSE(e->patrolling);

  a.game.step();  // standing still: it hops at once
  EXPECT_TRUE(e->jumping);
  EXPECT_LT(e->velocity.y, 0);
  EXPECT_EQ(swordOf(*e).spinDir, "left");

  a.game.step(90);
  EXPECT_LT(e->velocity.x, -150);
  EXPECT_GE(e->velocity.x, -240);
  EXPECT_EQ(swordOf(*e).spinDir, "left");
  EXPECT_DOUBLE_EQ(swordOf(*e).spinSpeed, e->velocity.x / 5);

  // Since the hit only the chase noises sound, no patrol swish.
  int chase = 0;
  int swish = 0;
  const auto& log = flx::G::sound.log();
  for (std::size_t i = noisesBefore; i < log.size(); ++i) {
    chase += log[i].path == AssetPaths::chainSaw__wav || log[i].path == AssetPaths::chainSaw2__wav;
    swish += log[i].path == AssetPaths::woosh__wav;
  }
  EXPECT_GT(chase, 10);  // every 3 to 10 frames, denser as it speeds up
  EXPECT_EQ(swish, 0);
}

// Standing still the noise comes every 100 frames on patrol and every 10 once alerted (Jim at
// the same x: it idles under him, hopping, with the sword still).
TEST(EnemySword, NoiseIntervalFollowsSpeedAndAlertness) {
  struct Case {
    bool alerted;
    std::uint64_t interval;
  };
  for (const Case c : {Case{false, 100}, Case{true, 10}}) {
    SCOPED_TRACE(c.alerted);
    EnemyArena a;
    EnemySword* e = nullptr;
    a.enter(200, [&](ArenaState& s) { e = a.spawn<EnemySword>(s, c.alerted ? 200 : 450); });
    a.game.step(350);
    EXPECT_EQ(e->detected, c.alerted);
    std::vector<std::uint64_t> frames;
    for (const auto& entry : flx::G::sound.log()) {
      if (entry.path == AssetPaths::chainSaw__wav || entry.path == AssetPaths::chainSaw2__wav ||
          entry.path == AssetPaths::woosh__wav) {
        EXPECT_EQ(entry.path == AssetPaths::woosh__wav, !c.alerted) << entry.path;
        frames.push_back(entry.frame);
      }
    }
    ASSERT_GE(frames.size(), 3u);
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], c.interval);
    if (c.alerted) {
      EXPECT_EQ(e->animation.name, "idle");
      EXPECT_EQ(swordOf(*e).spinDir, "none");
      EXPECT_EQ(e->x, 200);
    } else {
      // Heard from 250 px of a 500 px radius: half volume, panned right.
      EXPECT_NEAR(e->woosh->proximityFactor(), 0.5, 0.01);
      EXPECT_NEAR(e->woosh->effectivePan(), 0.5, 0.01);
    }
  }
}

}  // namespace
