// Timers: one-shot and repeating completions, counted in frames of the real loop.
#include "engine/fx/Timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Make.h"
#include "FxTestGame.h"

namespace {

using fxtest::TestGame;

TEST(Timer, FiresOnePeriodAfterStartThenAgainEachPeriod) {
  struct Case {
    int loops;
    int framesRun;
    int expectedCompletions;
    bool expectedActive;
  };
  const Case cases[] = {
      {1, 59, 0, true},    // one frame short of a second
      {1, 60, 1, false},   // a one-shot is done at its first completion
      {1, 240, 1, false},  // and never fires again
      {0, 60, 1, true},    // a repeating timer's first completion is a period after start
      {0, 179, 2, true},
      {0, 180, 3, true},   // the player's counter reaches 3 after three seconds
      {3, 300, 3, false},  // a fixed number of loops stops at the last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loops " << c.loops << " frames " << c.framesRun);
    TestGame g;
    std::vector<std::uint64_t> frames;
    flx::Timer* timer = nullptr;
    std::uint64_t startFrame = 0;
    auto* s = g.enter();
    // Started from a state update, as the player starts its counter.
    s->onUpdate = [&](fxtest::FixtureState&) {
      if (timer != nullptr) return;
      startFrame = flx::G::frame();
      timer = flx::make<flx::Timer>();
      timer->start(1, [&](flx::Timer&) { frames.push_back(flx::G::frame()); }, c.loops);
    };
    g.game.step(1 + c.framesRun);
    EXPECT_EQ(static_cast<int>(frames.size()), c.expectedCompletions);
    EXPECT_EQ(timer->active(), c.expectedActive);
    for (std::size_t i = 0; i < frames.size(); ++i) {
      EXPECT_EQ(frames[i], startFrame + 60 * (i + 1));
    }
  }
}

TEST(Timer, AdvancesBeforeTheStateUpdateOfTheSameFrame) {
  TestGame g;
  std::uint64_t completedAt = 0;
  std::uint64_t firstSeenAt = 0;
  auto* s = g.enter([&](fxtest::FixtureState&) {
    flx::make<flx::Timer>()->start(0.5, [&](flx::Timer&) { completedAt = flx::G::frame(); }, 1);
  });
  s->onUpdate = [&](fxtest::FixtureState&) {
    if (completedAt != 0 && firstSeenAt == 0) firstSeenAt = flx::G::frame();
  };
  g.game.step(40);
  ASSERT_NE(completedAt, 0u);
  EXPECT_EQ(firstSeenAt, completedAt);
}

TEST(Timer, CancelAndRestartFromItsOwnCallback) {
  TestGame g;
  int fired = 0;
  flx::Timer* timer = nullptr;
  g.enter([&](fxtest::FixtureState&) {
    timer = flx::make<flx::Timer>();
    timer->start(0.25, [&](flx::Timer& t) {
      ++fired;
      // The second completion restarts it as a one-second one-shot.
      if (fired == 2) t.start(1, [&](flx::Timer&) { fired += 10; }, 1);
    }, 0);
  });
  g.game.step(30);  // completions at 15 and 30 frames
  EXPECT_EQ(fired, 2);
  g.game.step(60);
  EXPECT_EQ(fired, 12);
  EXPECT_FALSE(timer->active());

  timer->start(0.1, [&](flx::Timer&) { ++fired; }, 0);
  g.game.step(3);
  timer->cancel();
  g.game.step(60);
  EXPECT_EQ(fired, 12);
}

TEST(Timer, PeriodShorterThanAFrameCompletesSeveralTimesAFrame) {
  TestGame g;
  int fired = 0;
  g.enter([&](fxtest::FixtureState&) {
    flx::make<flx::Timer>()->start(0.004, [&](flx::Timer&) { ++fired; }, 0);
  });
  g.game.step(60);
  // 61 frames counted (the creating frame's manager step included) of 1/60 s each.
  EXPECT_NEAR(fired, 61.0 / 60.0 / 0.004, 1);
}

TEST(Timer, TimersOfASwitchedAwayStateNeverFire) {
  TestGame g;
  int fired = 0;
  g.enter([&](fxtest::FixtureState&) {
    flx::make<flx::Timer>()->start(0.5, [&](flx::Timer&) { ++fired; }, 0);
    flx::make<flx::Timer>()->start(1, [&](flx::Timer&) { ++fired; }, 1);
  });
  g.game.step(10);
  EXPECT_EQ(flx::Timer::activeCount(), 2);
  g.enter();
  EXPECT_EQ(flx::Timer::activeCount(), 0);
  g.game.step(120);
  EXPECT_EQ(fired, 0);
}

}  // namespace
