// Level 1 played from a recorded input script: walking, a platform, a door, a ladder, death, restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "AssetPaths.h"
#include "PlayState.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/G.h"
#include "ostrel/Door.h"
#include "ostrel/Player.h"
#include "support/LevelRun.h"

namespace {

// The seed whose greeting is not the silent one, so the level start is heard.
constexpr std::uint64_t SEED = 3;
constexpr std::uint64_t DEATH_FRAME = 720;  // the script's K

class JimLevelOne : public ::testing::Test {
 protected:
  qhtest::LevelRun run{1, SEED, "tests/e2e/jim_level1.txt"};
  void runTo(std::uint64_t frame) { run.runTo(frame); }
  PlayState* level() const { return run.level(); }
  ostrel::Player* jim() const { return run.jim(); }
  static int timesPlayed(std::string_view path) { return qhtest::LevelRun::timesPlayed(path); }
};

TEST_F(JimLevelOne, WalksJumpsSwingsADoorClimbsDiesAndStartsAgain) {
  runTo(1);
  ASSERT_NE(jim(), nullptr);
  const int greetings = timesPlayed(AssetPaths::jim_saying1__mp3) + timesPlayed(AssetPaths::jim_saying2__mp3) +
                        timesPlayed(AssetPaths::jim_saying3__mp3) + timesPlayed(AssetPaths::jim_saying4__mp3);
  EXPECT_EQ(greetings, 1);
  const ostrel::Player* first = jim();

  // Standing on the crate steps, whose top is 32 px above the courtyard.
  runTo(170);
  EXPECT_NEAR(jim()->y + jim()->height, 576, 0.2);
  EXPECT_GE(jim()->x + jim()->width, 320);
  EXPECT_LE(jim()->x, 352);
  EXPECT_EQ(jim()->velocity.x, 0);
  EXPECT_EQ(jim()->animation.name, "idle");

  // Through the keep's west door: walking through it swings it wide open.
  const auto* door = static_cast<const ostrel::Door*>(level()->doors->members().front());
  ASSERT_EQ(door->x, 928);
  EXPECT_DOUBLE_EQ(door->scale.x, 0.2);
  double widest = 0;
  while (run.game->frame() < 384) {
    run.game->step();
    widest = std::max(widest, door->scale.x);
  }
  EXPECT_GT(widest, 1.0);
  EXPECT_GT(jim()->x, door->x + door->width);

  // Up the hall ladder at a pixel a frame, held against gravity, aligned to its column.
  runTo(500);
  ASSERT_TRUE(jim()->isOnLadder);
  EXPECT_EQ(jim()->x, 1024);
  EXPECT_EQ(jim()->animation.name, "climb");
  const double y500 = jim()->y;
  runTo(560);
  EXPECT_DOUBLE_EQ(jim()->y, y500 - 60);
  EXPECT_EQ(jim()->velocity.y, 0);

  // Off the ladder onto the upper floor (row 26, y 416).
  runTo(700);
  EXPECT_FALSE(jim()->isOnLadder);
  EXPECT_NEAR(jim()->y + jim()->height, 416, 0.2);

  // K: dead at once, with the bell.
  runTo(DEATH_FRAME);
  EXPECT_TRUE(jim()->dead);
  EXPECT_EQ(jim()->animation.name, "die");
  EXPECT_EQ(timesPlayed(AssetPaths::bell__mp3), 1);

  // 180 frames later the counter reaches three; the switch to a new play state of level 1 takes
  // effect at the start of the next frame.
  runTo(DEATH_FRAME + 180);
  EXPECT_EQ(run.game->switchCount(), 1u);
  EXPECT_EQ(jim(), first);
  runTo(DEATH_FRAME + 181);
  ASSERT_EQ(run.game->switchCount(), 2u);
  EXPECT_EQ(run.game->lastSwitch().frame, DEATH_FRAME + 181);
  EXPECT_EQ(run.game->lastSwitch().target, "PlayState");
  EXPECT_EQ(PlayState::levelOn, 1);
  ASSERT_NE(jim(), nullptr);
  EXPECT_FALSE(jim()->dead);
  EXPECT_EQ(jim()->x, 80);
  // The log still holds the level's first greeting and the bell: the restart keeps it.
  const auto& log = flx::G::sound.log();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const auto& e) { return e.path == AssetPaths::bell__mp3; }));
  EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                          [](const auto& e) { return e.path.starts_with("assets/sounds/jim_saying"); }));
}

}  // namespace
