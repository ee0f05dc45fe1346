// The archer enemy: it aims at Jim, draws as soon as it has seen him, looses only past 70 percent.
#include "ostrel/EnemyArcher.h"

#include <gtest/gtest.h>

#include "EnemyArena.h"
#include "ostrel/Arrow.h"
#include "ostrel/Bow.h"
#include "ostrel/Team.h"

namespace {

using enemytest::ArenaState;
using enemytest::EnemyArena;
using ostrel::Bow;
using ostrel::EnemyArcher;

Bow& bowOf(EnemyArcher& e) { return *dynamic_cast<Bow*>(e.getArm()); }

TEST(EnemyArcher, DrawsAtOnceAimsAtJimAndLoosesOnlyPastSeventyPercent) {
  EnemyArena a;
  EnemyArcher* e = nullptr;
  a.enter(100, [&](ArenaState& s) { e = a.spawn<EnemyArcher>(s, 250); });
  ASSERT_TRUE(e->detected);  // 150 px away: seen in the first frame, and drawing in it
  Bow& bow = bowOf(*e);
  EXPECT_TRUE(bow.charging);

  int shots = 0;
  int lastPercent = bow.getPower();
  int framesOverSeventy = 0;
  for (int frame = 0; frame < 1200; ++frame) {
    const int ammo = bow.getAmmo();
    a.game.step();
    EXPECT_EQ(bow.target, flx::Point(a.jim->x, a.jim->y));
    if (bow.getAmmo() < ammo) {
      ++shots;
      EXPECT_GT(lastPercent, 70) << "frame " << frame;
      EXPECT_FALSE(bow.charging);  // the next draw starts in the frame after
      EXPECT_EQ(bow.power, 0);
    }
    framesOverSeventy += lastPercent > 70;
    lastPercent = bow.getPower();
  }
  // Each draw takes at least 212 frames to pass 70 percent, then looses with 1 chance in 10 a
  // frame: a few shots in 20 seconds, after about ten frames over the mark each.
  EXPECT_GE(shots, 3);
  EXPECT_LE(shots, 5);
  EXPECT_GT(framesOverSeventy, shots * 2);
  EXPECT_LT(framesOverSeventy, shots * 40);

  // The arrows (they leave the arena and end) were the enemy's.
  int fired = 0;
  for (flx::Basic* m : ostrel::Character::arrowContainer->members()) {
    auto* arrow = dynamic_cast<ostrel::Arrow*>(m);
    if (arrow == nullptr) continue;
    ++fired;
    EXPECT_EQ(arrow->getTeam(), ostrel::Team::ENEMY);
  }
  EXPECT_GE(fired, 1);
}

TEST(EnemyArcher, UnalertedItNeverDraws) {
  EnemyArena a;
  EnemyArcher* e = nullptr;
  a.enter(20, [&](ArenaState& s) {
    e = a.spawn<EnemyArcher>(s, 400);
    e->addPatrolPoint(flx::Point(300, 0));
    e->addPatrolPoint(flx::Point(500, 0));
  });
  a.game.step(600);
  EXPECT_FALSE(e->detected);
  EXPECT_FALSE(bowOf(*e).charging);
  EXPECT_EQ(bowOf(*e).getAmmo(), 1000);
}

TEST(EnemyArcher, DeadItWalksOnAfterJimWithoutGravityAndShootsNoMore) {
  EnemyArena a;
  EnemyArcher* e = nullptr;
  a.enter(20, [&](ArenaState& s) { e = a.spawn<EnemyArcher>(s, 600); });
  e->takeDamage(10, 0);  // alerted from afar
  a.game.step(60);
  ASSERT_TRUE(bowOf(*e).charging);
  e->takeDamage(5000, 0);
  a.game.step(2);  // the kill, then the floor of the arena takes back that frame's fall
  ASSERT_FALSE(e->alive);
  const double y = e->y;
  const double x = e->x;
  a.game.step(60);
  EXPECT_EQ(e->y, y);
  EXPECT_LT(e->x, x - 10);
  EXPECT_FALSE(bowOf(*e).charging);
  EXPECT_EQ(bowOf(*e).getAmmo(), 1000);
}

}  // namespace
