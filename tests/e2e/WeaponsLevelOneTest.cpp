// Level 1 played from an input script: every bow aimed with the mouse and fired, the stock spent,
// the empty click, arrows stuck in the ground fading for five seconds, one leaving the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/G.h"
#include "ostrel/Arrow.h"
#include "ostrel/Bow.h"
#include "ostrel/Character.h"
#include "ostrel/Player.h"
#include "support/LevelRun.h"

namespace {

using ostrel::Arrow;

// What happened to the arrows, frame by frame.
struct Launch {
  std::uint64_t frame;
  double heading;  // degrees, at launch
  double speed;
};
struct Ending {
  std::uint64_t frame;
  bool faded;           // freed after a fade (a wall) rather than at once
  std::uint64_t fadeStart;
  double lastX, lastY;  // where it was last seen in flight
};

class WeaponsLevelOne : public ::testing::Test {
 protected:
  qhtest::LevelRun run{1, 3, "tests/e2e/weapons_level1.txt"};
  ostrel::Player* jim() const { return run.jim(); }
  ostrel::Bow* bow(int i) const {
    return static_cast<ostrel::Bow*>(jim()->bows[static_cast<std::size_t>(i)]);
  }

  // One frame, then a look at every arrow.
  void step() {
    run.game->step();
    const std::uint64_t f = run.game->frame();
    ostrel::Character::getArrows()->forEachOf([&](Arrow& a) {
      Seen& s = seen[&a];
      const int now = a.flying() ? FLYING : a.fading() ? FADING : FREE;
      if (now == FLYING && s.state != FLYING) {
        // It has moved one frame already: take gravity's share back out of the velocity.
        const double vy = a.velocity.y - Arrow::GRAVITY / 60;
        launches.push_back({f, std::atan2(vy, a.velocity.x) * 180 / std::numbers::pi, std::hypot(a.velocity.x, vy)});
      }
      if (now == FADING && s.state == FLYING) s.fadeStart = f;
      if (now == FREE && s.state != FREE) {
        endings.push_back({f, s.state == FADING, s.fadeStart, s.x, s.y});
      }
      if (now == FLYING) {
        s.x = a.x;
        s.y = a.y;
      }
      s.state = now;
    });
  }
  void runTo(std::uint64_t frame) {
    while (run.game->frame() < frame) step();
  }
  int launchesBetween(std::uint64_t from, std::uint64_t to) const {
    return static_cast<int>(std::count_if(launches.begin(), launches.end(),
                                          [&](const Launch& l) { return l.frame >= from && l.frame <= to; }));
  }
  static int timesPlayed(std::string_view path) { return qhtest::LevelRun::timesPlayed(path); }
  // The direction from the bow's pivot to the mouse, in degrees.
  double aimHeading() const {
    const ostrel::Bow* b = static_cast<const ostrel::Bow*>(jim()->getArm());
    return std::atan2(flx::G::mouse.y - (b->y + b->origin.y), flx::G::mouse.x - (b->x + b->origin.x)) * 180 / std::numbers::pi;
  }

  enum { FREE, FLYING, FADING };
  struct Seen {
    int state = FREE;
    std::uint64_t fadeStart = 0;
    double x = 0, y = 0;
  };
  std::map<const Arrow*, Seen> seen;
  std::vector<Launch> launches;
  std::vector<Ending> endings;
};

TEST_F(WeaponsLevelOne, EveryBowFiresItsPatternAndSpendsItsStock) {
  runTo(19);
  ASSERT_NE(jim(), nullptr);
  ASSERT_EQ(jim()->bows.size(), 4u);
  const double aim = aimHeading();

  // Basic: one arrow along the aim, at the power it was drawn to.
  runTo(65);
  ASSERT_EQ(launchesBetween(20, 65), 1);
  EXPECT_NEAR(launches.back().heading, aim, 0.01);
  EXPECT_GT(launches.back().speed, 100);
  EXPECT_LT(launches.back().speed, 600);
  EXPECT_EQ(bow(0)->getAmmo(), 999);

  // Triple: three arrows, one from the stock, fanned 5 degrees either side of the aim.
  runTo(155);
  EXPECT_EQ(jim()->currentBow, 1);
  ASSERT_EQ(launchesBetween(66, 155), 3);
  std::vector<double> fan;
  for (const Launch& l : launches) {
    if (l.frame >= 66 && l.frame <= 155) fan.push_back(l.heading - aim);
  }
  std::sort(fan.begin(), fan.end());
  EXPECT_NEAR(fan[0], -5, 0.01);
  EXPECT_NEAR(fan[1], 0, 0.01);
  EXPECT_NEAR(fan[2], 5, 0.01);
  EXPECT_EQ(bow(1)->getAmmo(), 19);

  // Automatic: one arrow at each full draw while held (every 13 frames), 5 degrees anticlockwise
  // of the aim, and one arrow from the stock for each.
  runTo(235);
  EXPECT_EQ(jim()->currentBow, 2);
  const int automatic = launchesBetween(156, 235);
  EXPECT_GE(automatic, 4);
  EXPECT_LE(automatic, 6);
  EXPECT_EQ(bow(2)->getAmmo(), 50 - automatic);
  std::vector<std::uint64_t> shotFrames;
  for (const Launch& l : launches) {
    if (l.frame < 156 || l.frame > 235) continue;
    EXPECT_NEAR(l.heading - aim, -5, 0.01);
    shotFrames.push_back(l.frame);
  }
  for (std::size_t i = 1; i + 1 < shotFrames.size(); ++i) EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], 13u);

  // Shotgun: ten arrows spread over whole degrees within 10 of the aim, one from the stock.
  runTo(295);
  ASSERT_EQ(launchesBetween(236, 295), 10);
  std::set<long> spread;
  for (const Launch& l : launches) {
    if (l.frame < 236 || l.frame > 295) continue;
    const double offset = l.heading - aim;
    EXPECT_NEAR(offset, std::round(offset), 0.01);
    EXPECT_LE(std::abs(offset), 10.01);
    spread.insert(std::lround(offset));
  }
  EXPECT_GT(spread.size(), 3u);
  EXPECT_EQ(bow(3)->getAmmo(), 9);

  // Nine more shots empty it; the next pull only clicks.
  runTo(660);
  EXPECT_EQ(bow(3)->getAmmo(), 0);
  EXPECT_EQ(launchesBetween(296, 660), 90);
  EXPECT_EQ(timesPlayed("assets/sounds/click.wav"), 0);
  runTo(690);
  EXPECT_EQ(timesPlayed("assets/sounds/click.wav"), 1);
  EXPECT_EQ(launchesBetween(661, 690), 0);
  EXPECT_FALSE(bow(3)->charging);
}

TEST_F(WeaponsLevelOne, ArrowsStickInTheGroundFadeFiveSecondsAndLeaveOverTheEdge) {
  runTo(700);
  // The aimed shots come down in the courtyard: each sticks, fades, and is free 5 s later.
  int faded = 0;
  for (const Ending& e : endings) {
    if (!e.faded) continue;
    ++faded;
    EXPECT_NEAR(static_cast<double>(e.frame - e.fadeStart), 300, 2);
  }
  EXPECT_GT(faded, 20);
  EXPECT_GT(timesPlayed("assets/sounds/arrow_hit.mp3"), 0);

  // The last one goes up over the west tower and out of the level, gone at once.
  const std::size_t endedBefore = endings.size();
  runTo(1200);
  ASSERT_EQ(launchesBetween(900, 1200), 1);
  EXPECT_NEAR(launches.back().speed, 600, 1e-6);
  bool leftTheLevel = false;
  for (std::size_t i = endedBefore; i < endings.size(); ++i) {
    const Ending& e = endings[i];
    if (e.frame > launches.back().frame && !e.faded) {
      leftTheLevel = true;
      EXPECT_LT(e.lastX, 20) << "it went out on the west side";
    }
  }
  EXPECT_TRUE(leftTheLevel);
}

}  // namespace
