// A sound heard from a listener: volume falls off with distance, pan follows the horizontal offset.
#include <gtest/gtest.h>

#include "engine/audio/Sound.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/Object.h"

namespace {

struct ProximityCase {
  double sx, sy;  // the sound
  double lx, ly;  // the listener
  double factor;
  double pan;
};

TEST(SoundProximity, VolumeAndPanFollowTheListenersDistance) {
  const ProximityCase cases[] = {
      {0, 0, 0, 0, 1, 0},
      {250, 0, 0, 0, 0.5, 0.5},        // half volume at half the radius, panned right
      {-100, 0, 0, 0, 0.8, -0.2},
      {0, 300, 0, 0, 0.4, 0},          // straight below: no pan
      {300, 400, 0, 0, 0, 0.6},        // exactly the radius away: silent
      {900, 0, 0, 0, 0, 1},            // beyond: silent, pan held at the edge
      {-2000, 10, 0, 0, 0, -1},
      {1100, 1000, 1000, 1000, 0.8, 0.2},  // only the offset counts, not the positions
  };
  flx::Object listener;
  flx::Sound s;
  s.volume = 0.5;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sx << "," << c.sy);
    listener.setPosition(c.lx, c.ly);
    s.proximity(c.sx, c.sy, &listener, 500, true);
    EXPECT_NEAR(s.proximityFactor(), c.factor, 1e-12);
    EXPECT_NEAR(s.effectivePan(), c.pan, 1e-12);
    EXPECT_NEAR(s.effectiveVolume(), 0.5 * c.factor * flx::G::sound.volume, 1e-12);
  }
}

TEST(SoundProximity, RecomputedInUpdateAsTheListenerMoves) {
  flx::Object listener(0, 0);
  flx::Sound s;
  s.loadEmbedded("assets/sounds/none-such.wav", true);  // silent, but it still plays
  s.play();
  s.proximity(100, 0, &listener, 500, true);
  EXPECT_NEAR(s.proximityFactor(), 0.8, 1e-12);
  listener.setPosition(350, 0);
  s.update(1.0 / 60);
  EXPECT_NEAR(s.proximityFactor(), 0.5, 1e-12);
  EXPECT_NEAR(s.effectivePan(), -0.5, 1e-12);
}

TEST(SoundProximity, PanOffOrNoListenerLeavesTheSoundsOwnSettings) {
  flx::Object listener(0, 0);
  flx::Sound s;
  s.pan = 0.3;
  s.proximity(400, 0, &listener, 500, false);
  EXPECT_NEAR(s.proximityFactor(), 0.2, 1e-12);
  EXPECT_EQ(s.effectivePan(), 0.3);
  s.proximity(400, 0, nullptr, 500);
  EXPECT_EQ(s.proximityFactor(), 1);
  EXPECT_EQ(s.effectivePan(), 0.3);
  s.proximity(400, 0, &listener, 0);  // no reach: nothing to divide by
  EXPECT_EQ(s.proximityFactor(), 1);
}

// The log holds what the mixer was given at the start: placing a sound for proximity right after
// starting it changes its entry, and only its own.
TEST(SoundProximity, TheLogShowsTheVolumeAndPanAppliedAtTheStart) {
  flx::G::sound.clearLog();
  flx::Object listener(0, 0);
  flx::Sound near, far;
  near.loadEmbedded("assets/sounds/none-such.wav");
  far.loadEmbedded("assets/sounds/none-such-either.wav");
  near.volume = 0.5;
  near.play();
  far.play();
  near.proximity(100, 0, &listener, 500, true);
  far.proximity(-400, 0, &listener, 500, true);
  const auto& log = flx::G::sound.log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NEAR(log[0].volume, 0.5 * 0.8 * flx::G::sound.volume, 1e-12);
  EXPECT_NEAR(log[0].pan, 0.2, 1e-12);
  EXPECT_NEAR(log[1].volume, 0.2 * flx::G::sound.volume, 1e-12);
  EXPECT_NEAR(log[1].pan, -0.8, 1e-12);
  // An entry gone with a cleared log is not written through.
  flx::G::sound.clearLog();
  near.proximity(0, 0, &listener, 500, true);
  EXPECT_TRUE(flx::G::sound.log().empty());
}

}  // namespace
