// The bow's charge: bands and cues, rounding, drawback frames, timings, pull-back and kill.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "WeaponsFixture.h"
#include "engine/audio/Sound.h"
#include "engine/fx/Emitter.h"
#include "ostrel/BowAutomatic.h"
#include "ostrel/BowBasic.h"
#include "ostrel/BowShotgun.h"
#include "ostrel/BowTriple.h"

namespace {

using ostrel::Bow;
using ostrel::BowAutomatic;
using ostrel::BowBasic;
using ostrel::BowShotgun;
using ostrel::BowTriple;
using ostrel::Team;
using weapons_test::WeaponsTest;

class BowTest : public WeaponsTest {
 protected:
  // The player's basic bow, held in the state so the frame loop updates it.
  BowBasic* heldBasic(int ammo = 1000) {
    auto* bow = flx::make<BowBasic>(600, 3, 100, Team::PLAYER, ammo);
    state().add(bow);
    return bow;
  }
};

struct BandCase {
  double ratio;  // power / maxPower when the charge step looks
  int cue;       // 0: none, else which of charge1..charge3 plays
};

TEST_F(BowTest, ChargeBandsLightTheStarsAndPlayTheirCue) {
  const BandCase cases[] = {
      {0.2, 0},  {0.3, 0},  {0.35, 1}, {0.4, 0},  {0.5, 0},  {0.6, 0},
      {0.65, 2}, {0.7, 0},  {0.8, 0},  {0.9, 0},  {0.95, 3}, {1.02, 3},
  };
  auto* bow = flx::make<BowBasic>(600, 3, 100, Team::PLAYER, 10);
  flx::Sound* cues[] = {bow->charge1, bow->charge2, bow->charge3};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ratio);
    bow->stopSound();
    bow->trailEmitter->emitting = false;
    bow->power = c.ratio * bow->maxPower;
    bow->charge(0);
    EXPECT_EQ(bow->trailEmitter->emitting, c.cue != 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cues[i]->playing(), c.cue == i + 1) << "cue " << i + 1;
    EXPECT_LE(bow->power, bow->maxPower);
  }
  // Past full charge the power is held at the top.
  EXPECT_EQ(bow->power, bow->maxPower);
}

TEST_F(BowTest, EnemyBowChargesSilentlyWithoutStars) {
  auto* bow = flx::make<BowBasic>(1000, 5, 100, Team::ENEMY, 1000);
  state().add(bow);
  bow->pullBack();
  step(6 * 60);
  EXPECT_EQ(bow->power, bow->maxPower);
  EXPECT_FALSE(bow->trailEmitter->emitting);
  EXPECT_EQ(timesPlayed("assets/sounds/charge1.wav") + timesPlayed("assets/sounds/charge2.wav") +
                timesPlayed("assets/sounds/charge3.wav"),
            0);
}

TEST_F(BowTest, CueIsHeardOnEnteringItsBandNotEveryFrame) {
  BowBasic* bow = heldBasic();
  bow->pullBack();
  step(3 * 60 + 10);
  // Each of the first two bands lasts 0.3 s of the 3 s draw (18 frames). A cue that is still
  // sounding is not restarted, so it starts again only as often as it can end in that time.
  const char* paths[] = {"assets/sounds/charge1.wav", "assets/sounds/charge2.wav"};
  flx::Sound* cues[] = {bow->charge1, bow->charge2};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(paths[i]);
    const int times = timesPlayed(paths[i]);
    EXPECT_GE(times, 1);
    EXPECT_LE(times, 1 + static_cast<int>(0.3 / cues[i]->length()));
  }
  EXPECT_GE(timesPlayed("assets/sounds/charge3.wav"), 1);
}

TEST_F(BowTest, PowerIsAWholePercentageRoundedHalfUp) {
  struct Case {
    double power;
    int percent;
  };
  const Case cases[] = {{0, 0}, {2.99, 0}, {3, 1}, {8.99, 1}, {9, 2}, {299.99, 50}, {597, 100},
                        {600, 100}};
  auto* bow = flx::make<BowBasic>(600, 3, 100, Team::PLAYER, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.power);
    bow->power = c.power;
    EXPECT_EQ(bow->getPower(), c.percent);
  }
}

TEST_F(BowTest, DrawbackFrameFollowsTheCharge) {
  struct Case {
    double ratio;
    int frame;
  };
  // Frame 15 only at full draw.
  const Case cases[] = {{0, 0}, {0.5, 7}, {0.999, 14}, {1, 15}};
  BowBasic* bow = heldBasic();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ratio);
    bow->power = c.ratio * bow->maxPower;
    step();
    EXPECT_EQ(bow->animation.frameIndex, c.frame);
  }
}

struct TimingCase {
  const char* label;
  std::function<Bow*()> make;
  double earliestShot;  // seconds: minPower / maxPower x chargeTime
  double fullCharge;    // seconds
};

TEST_F(BowTest, EarliestShotAndFullChargeFollowTheBowsNumbers) {
  const TimingCase cases[] = {
      {"basic", [] { return flx::make<BowBasic>(600, 3, 100, Team::PLAYER, 10); }, 0.5, 3},
      {"triple", [] { return flx::make<BowTriple>(600, 5, 100, Team::PLAYER, 10); }, 5.0 / 6, 5},
      {"shotgun", [] { return flx::make<BowShotgun>(400, 9, 20, Team::PLAYER, 10); }, 0.45, 9},
      {"archer", [] { return flx::make<BowBasic>(1000, 5, 100, Team::ENEMY, 10); }, 0.5, 5},
      {"drone", [] { return flx::make<BowBasic>(1000, 2.5, 100, Team::PLAYER, 1); }, 0.25, 2.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Bow* bow = c.make();
    state().add(bow);
    bow->pullBack();
    // The charge must be strictly above minPower: at the earliest-shot time itself it is not
    // yet, one frame later it is.
    const int shotFrame = static_cast<int>(std::lround(c.earliestShot * 60));
    int frame = 0;
    for (; frame < shotFrame; ++frame) step();
    EXPECT_LE(bow->power, bow->minPower + 1e-9);
    step();
    ++frame;
    EXPECT_GT(bow->power, bow->minPower);
    const int fullFrame = static_cast<int>(std::lround(c.fullCharge * 60));
    for (; frame < fullFrame - 1; ++frame) step();
    EXPECT_LT(bow->power, bow->maxPower);
    // Full within a frame of the charge time (the per-frame sum may land a hair short).
    step(2);
    EXPECT_EQ(bow->power, bow->maxPower);
    EXPECT_EQ(bow->getPower(), 100);
    bow->kill();
    state().remove(bow);
  }
}

TEST_F(BowTest, BasicBowReleasedTooEarlyLaunchesNothingAndCostsNothing) {
  BowBasic* bow = heldBasic(5);
  bow->pullBack();
  step(30);  // exactly 0.5 s: the charge has reached minPower but not passed it
  bow->release();
  EXPECT_EQ(flying(), 0);
  EXPECT_EQ(bow->getAmmo(), 5);
  EXPECT_EQ(timesPlayed("assets/sounds/bow_release.wav"), 0);
  EXPECT_FALSE(bow->charging);
  EXPECT_EQ(bow->power, 0);

  bow->pullBack();
  step(31);
  bow->release();
  EXPECT_EQ(flying(), 1);
  EXPECT_EQ(bow->getAmmo(), 4);
  EXPECT_EQ(timesPlayed("assets/sounds/bow_release.wav"), 1);
}

TEST_F(BowTest, EmptyBowClicksAndStaysIdle) {
  BowBasic* bow = heldBasic(0);
  bow->pullBack();
  EXPECT_FALSE(bow->charging);
  EXPECT_EQ(timesPlayed("assets/sounds/click.wav"), 1);
  step(60);
  EXPECT_EQ(bow->power, 0);
}

TEST_F(BowTest, KillPutsAHalfDrawnBowAwayAtRest) {
  BowBasic* bow = heldBasic();
  bow->pullBack();
  step(120);
  ASSERT_GT(bow->power, 0);
  bow->kill();
  EXPECT_FALSE(bow->alive);
  EXPECT_FALSE(bow->charging);
  EXPECT_EQ(bow->power, 0);
  EXPECT_FALSE(bow->trailEmitter->emitting);
  EXPECT_FALSE(bow->charge3->playing());
  bow->revive();
  step();
  EXPECT_EQ(bow->power, 0);
  EXPECT_EQ(bow->animation.frameIndex, 0);
}

TEST_F(BowTest, EveryUpdateTurnsTheBowTowardsItsTargetDrawnOrNot) {
  // The real-time loop draws only the last of a batch of catch-up updates: the aim must not wait
  // for a picture.
  for (const bool drawn : {true, false}) {
    SCOPED_TRACE(drawn ? "drawn" : "not drawn");
    BowBasic* bow = heldBasic();
    bow->setPosition(100, 100);
    const double pivotX = bow->x + bow->origin.x;
    const double pivotY = bow->y + bow->origin.y;
    bow->setTarget(pivotX + 50, pivotY);  // to the right
    game->step(drawn);
    EXPECT_NEAR(bow->angle, 90, 1e-9);
    bow->setTarget(pivotX, pivotY - 50);  // straight up: the sheet's own direction
    game->step(drawn);
    EXPECT_NEAR(bow->angle, 0, 1e-9);
    // A target never set is the world origin.
    auto* fresh = flx::make<BowBasic>(600, 3, 100, Team::PLAYER, 1);
    state().add(fresh);
    fresh->setPosition(100, 100);
    game->step(drawn);
    EXPECT_NEAR(fresh->angle,
                std::atan2(-(fresh->y + 15), -(fresh->x + fresh->origin.x)) * 180 / std::numbers::pi + 90, 1e-9);
    // Put away, it keeps the angle it was last shown at.
    bow->kill();
    bow->setTarget(pivotX - 50, pivotY);
    game->step(drawn);
    EXPECT_NEAR(bow->angle, 0, 1e-9);
  }
}

}  // namespace
