// The menus from start-up to level 2, walked by a recorded script with the mouse, keys and a pad.
#include "SimRunner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/TestGame.h"

namespace {

std::string reportAfter(int frames) {
  std::string error;
  auto o = SimOptions::parse({"--frames", std::to_string(frames), "--seed", "5", "--root", qhtest::repoRoot(),
                              "--input", qhtest::repoRoot() + "/tests/e2e/menus_walk.txt", "--report"},
                             error);
  EXPECT_TRUE(o) << error;
  std::ostringstream out;
  EXPECT_EQ(SimRunner::run(*o, out), 0);
  std::string text = out.str();
  while (!text.empty() && text.back() == '\n') text.pop_back();
  const auto nl = text.rfind('\n');
  return nl == std::string::npos ? text : text.substr(nl + 1);
}

void expectHas(const std::string& report, const std::vector<std::string>& parts) {
  for (const auto& p : parts) EXPECT_NE(report.find(p), std::string::npos) << p << "\n in " << report;
}

}  // namespace

TEST(MenuWalk, StartsOnTheTitleAndReachesLevelTwoThroughEveryScreen) {
  const std::string report = reportAfter(200);
  expectHas(report, {
      "\"state\":\"PlayState\",\"level\":2,",
      "\"switches\":[{\"frame\":1,\"target\":\"MenuState\"},{\"frame\":33,\"target\":\"HelpState\"},"
      "{\"frame\":51,\"target\":\"MenuState\"},{\"frame\":81,\"target\":\"LevelSelect\"},"
      "{\"frame\":151,\"target\":\"PlayState\"}]",
      // The tune from the title at full volume, played on through the menus, then again from its
      // start at the level's volume.
      "\"sounds\":[{\"frame\":1,\"path\":\"assets/sounds/menu.mp3\",\"music\":true,\"volume\":1},{",
      "{\"frame\":151,\"path\":\"assets/sounds/menu.mp3\",\"music\":true,\"volume\":0.6}",
      "\"menu\":null",
  });
  EXPECT_EQ(report.find("cannot read"), std::string::npos) << report;
  int musicStarts = 0;
  for (auto at = report.find("\"music\":true"); at != std::string::npos; at = report.find("\"music\":true", at + 1)) {
    ++musicStarts;
  }
  EXPECT_EQ(musicStarts, 2) << "no menu screen restarts the tune";
}

struct Stop {
  int frames;
  const char* state;
  const char* menu;
};

// Where the walk stands at a few frames on the way.
const Stop kStops[] = {
    {25, "MenuState",
     "\"menu\":{\"selected\":1,\"focused\":\"Instructions\",\"buttons\":[{\"label\":\"Start Game\",\"status\":0,"
     "\"focused\":false},{\"label\":\"Instructions\",\"status\":1,\"focused\":true}]}"},
    {45, "HelpState", "\"menu\":{\"selected\":0,\"focused\":\"Back\","},
    {73, "MenuState", "\"focused\":\"Instructions\""},
    {115, "LevelSelect",
     "\"menu\":{\"selected\":2,\"focused\":\"Enter\",\"buttons\":[{\"label\":\"Enter\",\"status\":0,\"focused\":false},"
     "{\"label\":\"Enter\",\"status\":0,\"focused\":false},{\"label\":\"Enter\",\"status\":1,\"focused\":true},"
     "{\"label\":\"Back\",\"status\":0,\"focused\":false}]}"},
    {125, "LevelSelect", "\"menu\":{\"selected\":3,\"focused\":\"Back\""},
    {140, "LevelSelect", "\"menu\":{\"selected\":1,"},
};

TEST(MenuWalk, FocusFollowsMouseKeysAndPad) {
  for (const auto& s : kStops) {
    SCOPED_TRACE(s.frames);
    const std::string report = reportAfter(s.frames);
    expectHas(report, {std::string("\"state\":\"") + s.state + "\"", s.menu});
  }
}
