// Level 1 with the window losing the focus mid-level: nothing of the level moves while it is away,
// the death timer waits, and everything goes on where it stopped when the focus returns.
#include <gtest/gtest.h>

#include <vector>

#include "PlayState.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/G.h"
#include "engine/core/Log.h"
#include "engine/audio/AudioDevice.h"
#include "engine/platform/Platform.h"
#include "ostrel/Bow.h"
#include "ostrel/Enemy.h"
#include "ostrel/Player.h"
#include "support/TestGame.h"

namespace {

std::vector<double> enemyPlaces(const PlayState& s) {
  std::vector<double> out;
  for (flx::Basic* m : s.enemies->members()) {
    if (auto* e = dynamic_cast<ostrel::Enemy*>(m)) {
      out.push_back(e->x);
      out.push_back(e->y);
    }
  }
  return out;
}

TEST(WindowFocus, LevelStandsStillWhileTheWindowIsAwayAndGoesOnAfter) {
  flx::log::setEcho(false);
  qhtest::TestGame tg(5);
  // Jim dies at frame 61 (the K key); the level restarts three seconds (180 frames) after.
  // The focus goes at frame 91 and comes back at 391.
  tg.script("61 key down K\n62 key up K\n91 window focus lost\n391 window focus gained\n");
  PlayState* level = tg.start<PlayState>(1);
  tg.step(89);  // to frame 90
  ASSERT_TRUE(level->jim->dead);
  const std::vector<double> before = enemyPlaces(*level);
  ASSERT_FALSE(before.empty());
  const int counter = level->jim->counter;
  const auto switches = tg.game->switchCount();

  tg.step(300);  // frames 91-390: away
  EXPECT_TRUE(flx::platform::held());
  EXPECT_EQ(enemyPlaces(*level), before);
  EXPECT_EQ(level->jim->counter, counter);
  EXPECT_EQ(tg.game->switchCount(), switches) << "the death timer waits";
  EXPECT_GT(flx::platform::audio::pausedChannels(), 0) << "the level's tune is paused";

  tg.step(10);  // back from frame 391
  EXPECT_FALSE(flx::platform::held());
  EXPECT_EQ(flx::platform::audio::pausedChannels(), 0);
  EXPECT_NE(enemyPlaces(*level), before);
  // 30 frames of the timer ran before the focus went; the rest run after it came back.
  tg.step(140);  // to frame 540: 179 frames of the timer
  EXPECT_EQ(tg.game->switchCount(), switches);
  tg.step(2);
  EXPECT_EQ(tg.game->switchCount(), switches + 1);
  flx::G::sound.stopAll();
  flx::log::setEcho(true);
}

TEST(WindowFocus, BowLetGoWhileTheWindowIsAwayIsLetGoWhenItIsBack) {
  flx::log::setEcho(false);
  qhtest::TestGame tg(5);
  // The automatic bow (key 3) drawn at frame 10; the focus goes at 20, the button is let go at 30,
  // away, and the focus is back at 60.
  tg.script(
      "3 key down THREE\n4 key up THREE\n10 mouse move 600 300\n10 mouse down left\n"
      "20 window focus lost\n30 mouse up left\n60 window focus gained\n");
  PlayState* level = tg.start<PlayState>(1);
  tg.step(18);  // to frame 19
  auto* bow = dynamic_cast<ostrel::Bow*>(level->jim->getArm());
  ASSERT_NE(bow, nullptr);
  ASSERT_EQ(level->jim->currentBow, 2);
  ASSERT_TRUE(bow->charging);
  const int drawn = bow->getAmmo();
  tg.step(41);  // frames 20-60: away, then the frame it is back
  // The release comes on the return frame: the bow looses what it had drawn, once, and rests.
  EXPECT_FALSE(bow->charging);
  EXPECT_EQ(bow->getAmmo(), drawn - 1);
  tg.step(140);  // to frame 200
  EXPECT_FALSE(bow->charging);
  EXPECT_EQ(bow->getAmmo(), drawn - 1) << "the bow fires by itself";
  flx::G::sound.stopAll();
  flx::log::setEcho(true);
}

}  // namespace
