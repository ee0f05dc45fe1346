// Tweens and easing curves, run by the real frame loop.
#include "engine/fx/Tween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Make.h"
#include "engine/core/Sprite.h"
#include "engine/fx/Ease.h"
#include "FxTestGame.h"

namespace {

using fxtest::TestGame;

TEST(Ease, CurvesKeepTheirEndsAndShape) {
  struct Case {
    const char* name;
    flx::EaseFunction ease;
    double t;
    double expected;
  };
  const Case cases[] = {
      {"linear", flx::Ease::linear, 0.25, 0.25},
      {"circOut start", flx::Ease::circOut, 0, 0},
      {"circOut half", flx::Ease::circOut, 0.5, std::sqrt(0.75)},
      {"circOut end", flx::Ease::circOut, 1, 1},
      {"elasticIn start", flx::Ease::elasticIn, 0, 0},
      {"elasticIn end", flx::Ease::elasticIn, 1, 1},
      // Late in the run it swings below zero before the final rise.
      {"elasticIn swing", flx::Ease::elasticIn, 0.85, -0.25},
      {"quadOut half", flx::Ease::quadOut, 0.5, 0.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.ease(c.t), c.expected, 1e-12);
  }
  EXPECT_EQ(flx::Ease::elasticIn(1), 1.0);
  // Elastic-in stays small for most of the run: an arrow barely fades before its last second.
  EXPECT_LT(std::fabs(flx::Ease::elasticIn(0.5)), 0.05);
}

TEST(Tween, CarriesAPropertyToItsTargetAndCallsBackOnce) {
  struct Case {
    flx::EaseFunction ease;
    int frames;
    double expectedAlpha;
  };
  const Case cases[] = {
      {flx::Ease::linear, 30, 0.5},
      {flx::Ease::linear, 60, 0.0},
      {flx::Ease::circOut, 30, 1 - std::sqrt(0.75)},
      {flx::Ease::circOut, 90, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    TestGame g;
    flx::Sprite* sprite = nullptr;
    flx::Tween* tween = nullptr;
    int completions = 0;
    auto* s = g.enter([&](fxtest::FixtureState& st) {
      sprite = flx::make<flx::Sprite>();
      st.add(sprite);
    });
    s->onUpdate = [&](fxtest::FixtureState&) {
      if (tween != nullptr) return;
      flx::TweenOptions o;
      o.ease = c.ease;
      o.onComplete = [&](flx::Tween&) { ++completions; };
      tween = flx::Tween::tween(sprite->alpha, 0, 1, o);
    };
    g.game.step(1 + c.frames);
    EXPECT_NEAR(sprite->alpha, c.expectedAlpha, 1e-9);
    EXPECT_EQ(completions, c.frames >= 60 ? 1 : 0);
    EXPECT_EQ(tween->finished(), c.frames >= 60);
  }
}

TEST(Tween, CancelStopsWhereItIsWithoutCompletion) {
  TestGame g;
  double value = 0;
  bool completed = false;
  flx::Tween* tween = nullptr;
  g.enter([&](fxtest::FixtureState&) {
    flx::TweenOptions o;
    o.onComplete = [&](flx::Tween&) { completed = true; };
    tween = flx::Tween::num(0, 100, 1, [&](double v) { value = v; }, o);
  });
  g.game.step(29);  // 30 steps counted with the creating frame's
  tween->cancel();
  const double stoppedAt = value;
  g.game.step(60);
  EXPECT_NEAR(stoppedAt, 50, 1e-9);
  EXPECT_EQ(value, stoppedAt);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(tween->active());
}

TEST(Tween, LoopingAndPingPongRunsStartOver) {
  TestGame g;
  double looping = 0;
  double pingpong = 0;
  int loops = 0;
  g.enter([&](fxtest::FixtureState&) {
    flx::TweenOptions lo;
    lo.type = flx::TweenType::LOOPING;
    lo.onComplete = [&](flx::Tween&) { ++loops; };
    flx::Tween::num(0, 10, 0.5, [&](double v) { looping = v; }, lo);
    flx::TweenOptions po;
    po.type = flx::TweenType::PINGPONG;
    flx::Tween::num(0, 10, 0.5, [&](double v) { pingpong = v; }, po);
  });
  g.game.step(44);  // 45 steps: one full run and half of the next
  EXPECT_EQ(loops, 1);
  EXPECT_NEAR(looping, 5, 1e-9);
  EXPECT_NEAR(pingpong, 5, 1e-9);
  g.game.step(10);  // 55 steps: 5/6 into the second run
  EXPECT_NEAR(looping, 10 * 25.0 / 30.0, 1e-9);
  EXPECT_NEAR(pingpong, 10 * 5.0 / 30.0, 1e-9);
}

TEST(Tween, StartDelayHoldsThenReadsTheValueFound) {
  TestGame g;
  double value = 3;
  g.enter([&](fxtest::FixtureState&) {
    flx::TweenOptions o;
    o.startDelay = 0.5;
    flx::Tween::tween(value, 13, 1, o);
  });
  g.game.step(20);
  EXPECT_EQ(value, 3);
  value = 7;  // changed during the delay: the tween starts from here
  g.game.step(39);  // 30 delay steps, then 30 steps of the run
  EXPECT_NEAR(value, 10, 1e-9);
}

TEST(Tween, TweensOfASwitchedAwayStateNeverRun) {
  TestGame g;
  g.enter([&](fxtest::FixtureState& st) {
    auto* sprite = flx::make<flx::Sprite>();
    st.add(sprite);
    flx::Tween::tween(sprite->alpha, 0, 2, {flx::Ease::circOut, {}, flx::TweenType::ONESHOT, 0});
  });
  g.game.step(10);
  EXPECT_EQ(flx::Tween::activeCount(), 1);
  g.enter();
  EXPECT_EQ(flx::Tween::activeCount(), 0);
  // Under the address sanitizer a tween still writing to the freed sprite would fail here.
  g.game.step(150);
}

}  // namespace
