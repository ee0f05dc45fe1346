// The crown: twinkling until it is taken, and taken only once.
#include "ostrel/Crown.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "AssetPaths.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/Make.h"
#include "game/SceneryGame.h"

namespace {

using scenerytest::SceneState;
using scenerytest::SceneryGame;

// Counts by reading the sound log, so it covers the whole game so far; a pickup played as music or
// at a volume other than 0.5 is not counted.
int pickups() {
  const auto& log = flx::G::sound.log();
  return static_cast<int>(std::count_if(log.begin(), log.end(), [](const auto& e) {
    return e.path == AssetPaths::crown_get__mp3 && !e.music && e.volume == 0.5;
  }));
}

TEST(Crown, TwinklesUntilTakenThenShowsTheEmptyCushionOnce) {
  SceneryGame g;
  ostrel::Crown* crown = nullptr;
  g.enter([&](SceneState& s) { crown = static_cast<ostrel::Crown*>(s.add(flx::make<ostrel::Crown>(40, 50))); });
  EXPECT_EQ(crown->width, 16);
  EXPECT_EQ(crown->height, 32);
  EXPECT_FALSE(crown->isTaken());
  g.step(10);
  EXPECT_EQ(crown->animation.name, "twinkle");
  // Eleven updates, the creating frame's and the ten steps, at 8 images a second; whole-number
  // division makes 88 / 60 the second image, index 1.
  EXPECT_EQ(crown->animation.frameIndex, 11 * 8 / 60);

  // No step follows before the checks: flag, animation and sound must all change within the call
  // itself.
  crown->takeCrown();
  EXPECT_TRUE(crown->isTaken());
  EXPECT_EQ(crown->animation.name, "gone");
  EXPECT_EQ(crown->animation.frameIndex, 4);
  EXPECT_EQ(pickups(), 1);

  // Standing on it: the play state takes it every frame; nothing more happens.
  for (int i = 0; i < 30; ++i) {
    crown->takeCrown();
    g.step();
  }
  // Still one after 31 calls in all, so repeated calls add no sound.
  EXPECT_EQ(pickups(), 1);
  EXPECT_TRUE(crown->isTaken());
  EXPECT_EQ(crown->animation.frameIndex, 4);
  EXPECT_EQ(crown->x, 40);
  EXPECT_EQ(crown->y, 50);
}

}  // namespace
