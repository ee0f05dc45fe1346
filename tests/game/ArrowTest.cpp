// Arrows: the pool, launch, flight, the wall-hit fade, leaving the world, the fly sound; stuck arrows.
#include <gtest/gtest.h>

#include <cmath>

#include "WeaponsFixture.h"
#include "engine/audio/Sound.h"
#include "engine/fx/Emitter.h"
#include "ostrel/Arrow.h"
#include "ostrel/StuckArrow.h"
#include "support/TestGame.h"

namespace {

using ostrel::Arrow;
using ostrel::StuckArrow;
using ostrel::Team;
using weapons_test::WeaponsTest;

using ArrowTest = WeaponsTest;

// A bow's sprite angle for an aim direction (the sheets point up).
double bowAngle(double aimDegrees) { return aimDegrees + 90; }

TEST_F(ArrowTest, PoolReusesFreeArrowsAndGrowsWhenNoneIsFree) {
  Arrow* first = Arrow::fire(nullptr, 100, 100, bowAngle(0), 300, Team::PLAYER);
  Arrow* second = Arrow::fire(nullptr, 100, 120, bowAngle(0), 300, Team::PLAYER);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first, second);
  EXPECT_EQ(arrows().length(), 2);

  first->finishKill();
  Arrow* third = Arrow::fire(nullptr, 50, 50, bowAngle(0), 300, Team::ENEMY);
  EXPECT_EQ(third, first) << "a free arrow is launched again";
  EXPECT_EQ(arrows().length(), 2);
  EXPECT_TRUE(third->flying());
  EXPECT_EQ(third->getTeam(), Team::ENEMY);

  // A fading arrow still exists, so it is not free for five seconds.
  second->kill();
  Arrow* fourth = Arrow::fire(nullptr, 50, 50, bowAngle(0), 300, Team::PLAYER);
  EXPECT_NE(fourth, second);
  EXPECT_EQ(arrows().length(), 3);
}

TEST_F(ArrowTest, ReusedArrowStartsFreshFromAnEarlierFade) {
  Arrow* a = Arrow::fire(nullptr, 100, 100, bowAngle(0), 300, Team::PLAYER);
  a->kill();
  step(120);  // part-way through the fade
  ASSERT_TRUE(a->fading());
  a->finishKill();
  Arrow* again = Arrow::fire(nullptr, 300, 100, bowAngle(-90), 300, Team::PLAYER);
  ASSERT_EQ(again, a);
  EXPECT_EQ(a->alpha, 1);
  EXPECT_TRUE(a->solid);
  EXPECT_EQ(a->fadeTween, nullptr);
  EXPECT_NEAR(a->velocity.length(), 300, 1e-9);
  EXPECT_EQ(a->acceleration.y, Arrow::GRAVITY);
  // The cancelled fade must neither dim nor end the new flight (up and back down in 2 s).
  for (int i = 0; i < 100; ++i) {
    step();
    ASSERT_EQ(a->alpha, 1) << "frame " << i;
  }
  EXPECT_TRUE(a->flying());
}

TEST_F(ArrowTest, ZeroVelocityComponentsGetATokenSpeed) {
  struct Case {
    double aim;
    double power;
    double vx;
    double vy;
  };
  // Aiming left (a bow angle of -90) makes the vertical part exactly zero; no power makes both.
  const Case cases[] = {{-180, 400, -400, 0.01}, {0, 0, 0.01, 0.01}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.aim);
    Arrow* a = Arrow::fire(nullptr, 200, 200, bowAngle(c.aim), c.power, Team::PLAYER);
    EXPECT_NEAR(a->velocity.x, c.vx, 1e-9);
    EXPECT_EQ(a->velocity.y, c.vy);
    EXPECT_NE(a->velocity.x, 0);
  }
}

TEST_F(ArrowTest, FliesUnderItsOwnGravityPointingAlongItsFlight) {
  Arrow* a = Arrow::fire(nullptr, 300, 300, bowAngle(0), 600, Team::PLAYER);
  step();
  EXPECT_NEAR(a->velocity.y, 300.0 / 60, 1e-9);
  EXPECT_NEAR(a->x, 310, 1e-9);
  EXPECT_NEAR(a->angle, std::atan2(a->velocity.y, a->velocity.x) * 180 / M_PI, 1e-9);
  EXPECT_TRUE(a->trailEmitter->emitting);
  EXPECT_TRUE(a->arrowFlySound->playing());
}

TEST_F(ArrowTest, WallHitStopsAndFadesForFiveSecondsThenFrees) {
  Arrow* a = Arrow::fire(nullptr, 300, 300, bowAngle(0), 600, Team::PLAYER);
  step();
  const double hitX = a->x;
  a->kill();
  EXPECT_EQ(timesPlayed("assets/sounds/arrow_hit.mp3"), 1);
  EXPECT_FALSE(a->alive);
  EXPECT_FALSE(a->solid);
  EXPECT_FALSE(a->trailEmitter->emitting);
  step(60);
  EXPECT_EQ(a->x, hitX) << "stays where it struck";
  EXPECT_FALSE(a->arrowFlySound->playing());
  step(5 * 60 - 62);
  EXPECT_TRUE(a->fading());
  step(4);
  EXPECT_FALSE(a->exists);
  EXPECT_FALSE(a->trailEmitter->exists);
}

TEST_F(ArrowTest, LeavingTheLevelSidesOrBottomFreesAtOnceButTheTopStaysOpen) {
  struct Case {
    const char* side;
    double x;
    double y;
    double aim;
    bool gone;
  };
  const flx::Rect& w = flx::G::worldBounds;
  const Case cases[] = {
      {"left", w.x + 2, 300, 180, true},
      {"right", w.x + w.width - 2, 300, 0, true},
      {"bottom", 300, w.y + w.height - 2, 90, true},
      {"top", 300, w.y + 2, -90, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    flx::G::sound.clearLog();
    Arrow* a = Arrow::fire(nullptr, c.x, c.y, bowAngle(c.aim), 600, Team::PLAYER);
    step(2);
    EXPECT_EQ(a->exists, !c.gone);
    EXPECT_EQ(timesPlayed("assets/sounds/arrow_hit.mp3"), 0);
    if (c.gone) {
      EXPECT_FALSE(a->trailEmitter->exists);
    }
    a->finishKill();
  }
}

TEST_F(ArrowTest, FlySoundFadesWithDistanceFromTheLaunchPoint) {
  // Straight up fast, so gravity barely bends it: the distance grows about 10 px a frame.
  Arrow* a = Arrow::fire(nullptr, 400, 560, bowAngle(-90), 600, Team::PLAYER);
  for (int i = 0; i < 20; ++i) {
    step();
    const double d = std::hypot(a->x - 400, a->y - 560);
    SCOPED_TRACE(d);
    EXPECT_NEAR(a->arrowFlySound->proximityFactor(), 1 - std::min(d / 500, 1.0), 0.03);
    EXPECT_NEAR(a->arrowFlySound->effectivePan(), 0, 1e-9);
  }
  a->finishKill();
  // Shot to the right it pans right with the horizontal offset, up to fully right.
  Arrow* b = Arrow::fire(nullptr, 0, 300, bowAngle(0), 900, Team::PLAYER);
  step(20);
  EXPECT_NEAR(b->arrowFlySound->effectivePan(), (b->x - 0) / 500, 1e-9);
  step(20);
  EXPECT_GT(b->x, 500);
  EXPECT_EQ(b->arrowFlySound->effectivePan(), 1);
  EXPECT_EQ(b->arrowFlySound->proximityFactor(), 0);
}

TEST_F(ArrowTest, StuckArrowRidesWithItsFighterAndGoesWhenItDies) {
  auto* fighter = flx::make<flx::Sprite>(100, 100);
  state().add(fighter);
  auto* stuck = flx::make<StuckArrow>(fighter, 110, 95, 33);
  state().add(stuck);
  EXPECT_EQ(qhtest::membersOf<StuckArrow>(state()), 1);
  fighter->setPosition(300, 200);
  step();
  EXPECT_EQ(stuck->x, 310);
  EXPECT_EQ(stuck->y, 195);
  EXPECT_EQ(stuck->angle, 33);
  fighter->alive = false;
  step();
  EXPECT_FALSE(qhtest::holds(state(), stuck));
  EXPECT_EQ(qhtest::membersOf<StuckArrow>(state()), 0);
}

}  // namespace
