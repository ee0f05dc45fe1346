// The hall ladder of level 1 climbed the ways a player does: W held to the top, a walk key held on
// the climb, stepping off at the top to either side, and S from the upper floor.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Main.h"
#include "PlayState.h"
#include "engine/core/G.h"
#include "engine/core/Game.h"
#include "engine/input/InputScript.h"
#include "engine/platform/ScriptPlayer.h"
#include "ostrel/Player.h"
#include "support/TestGame.h"

namespace {

constexpr double UPPER_FLOOR = 26 * 16;   // the upper hall's floor, where the climb ends
constexpr double GROUND_FLOOR = 38 * 16;  // the hall's floor, at the ladder's foot
constexpr double LADDER_X = 64 * 16;

class HallLadder : public ::testing::Test {
 protected:
  // Level 1 with the recorded walk to the ladder, then `extra` script lines.
  void start(const std::string& extra) {
    entry.reset();
    input.reset();
    game.reset();  // the keys held in the last game go with it
    flx::GameConfig config;
    config.root = qhtest::repoRoot();
    config.seed = 3;
    game = std::make_unique<flx::Game>(config);
    auto base = flx::InputScript::load(qhtest::repoRoot() + "/tests/e2e/ladder_top_hover.txt");
    ASSERT_TRUE(base);
    const flx::InputScript more = flx::InputScript::parse(extra);
    for (const auto& e : more.events()) base->append(e);
    input = std::make_unique<flx::platform::ScriptPlayer>(std::move(*base));
    game->beforeFrame = [this](std::uint64_t frame) { input->apply(frame); };
    game->preload();
    entry = std::make_unique<Main>(*game, [] { return std::make_unique<PlayState>(1); });
  }
  void runTo(std::uint64_t frame) {
    while (game->frame() < frame) game->step();
  }
  ostrel::Player* jim() const {
    auto* level = dynamic_cast<PlayState*>(flx::G::state());
    return level != nullptr ? level->jim : nullptr;
  }
  double feet() const { return jim()->y + jim()->height; }

  std::unique_ptr<flx::Game> game;
  std::unique_ptr<flx::platform::ScriptPlayer> input;
  std::unique_ptr<Main> entry;
};

TEST_F(HallLadder, WHeldEndsStandingOnTheUpperFloorWithoutFlicker) {
  start("");
  runTo(640);
  ASSERT_NE(jim(), nullptr);
  // From here on, every frame: feet on the floor, still held by the ladder, the climb pose.
  for (std::uint64_t f = 640; f < 760; ++f) {
    runTo(f);
    ASSERT_DOUBLE_EQ(feet(), UPPER_FLOOR) << "frame " << f;
    ASSERT_TRUE(jim()->isOnLadder) << "frame " << f;
    ASSERT_EQ(jim()->animation.name, "climb") << "frame " << f;
  }
}

TEST_F(HallLadder, AWalkKeyHeldOnTheClimbNeverJamsAndStepsOffAtTheTop) {
  struct Case {
    const char* key;
    int side;  // where he ends up against the ladder: -1 left, 1 right
  };
  for (const Case c : {Case{"D", 1}, Case{"A", -1}}) {
    SCOPED_TRACE(c.key);
    start(std::string("440 key down ") + c.key + "\n");
    runTo(700);
    ASSERT_NE(jim(), nullptr);
    EXPECT_NEAR(feet(), UPPER_FLOOR, 0.5);
    EXPECT_FALSE(jim()->isOnLadder);
    EXPECT_GT(c.side * (jim()->x - LADDER_X), 16) << jim()->x;
  }
}

TEST_F(HallLadder, SFromTheUpperFloorClimbsBackDown) {
  start("700 key up W\n720 key down S\n");
  runTo(719);
  ASSERT_NE(jim(), nullptr);
  ASSERT_DOUBLE_EQ(feet(), UPPER_FLOOR);
  runTo(740);
  EXPECT_GT(feet(), UPPER_FLOOR + 15);
  EXPECT_EQ(jim()->x, LADDER_X);
  runTo(920);
  EXPECT_NEAR(feet(), GROUND_FLOOR, 1.5);  // S held at the foot presses a pixel into the floor
}

}  // namespace
