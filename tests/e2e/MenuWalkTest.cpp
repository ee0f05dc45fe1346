// The menus from start-up to level 2, walked by a recorded script with the mouse, keys and a pad.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "support/SimRun.h"

namespace {

sim::Json reportAfter(int frames) {
  const qhtest::SimRun run = qhtest::runSim({"--frames", std::to_string(frames), "--seed", "5", "--input",
                                             qhtest::repoRoot() + "/tests/e2e/menus_walk.txt", "--report"});
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(run.report.is_object()) << run.out;
  return run.report;
}

}  // namespace

TEST(MenuWalk, StartsOnTheTitleAndReachesLevelTwoThroughEveryScreen) {
  const sim::Json r = reportAfter(200);
  ASSERT_TRUE(r.is_object());
  EXPECT_EQ(r["state"], "PlayState");
  EXPECT_EQ(r["level"], 2);
  const sim::Json switches = sim::Json::parse(
      R"([{"frame":1,"target":"MenuState"},{"frame":33,"target":"HelpState"},{"frame":51,"target":"MenuState"},
          {"frame":81,"target":"LevelSelect"},{"frame":151,"target":"PlayState"}])");
  EXPECT_EQ(r["switches"], switches);
  // The tune from the title at full volume, played on through the menus, then again from its
  // start at the level's volume: no menu screen restarts it.
  std::vector<sim::Json> music;
  for (const auto& s : r["sounds"]) {
    if (s["music"] == true) music.push_back(s);
  }
  ASSERT_EQ(music.size(), 2u) << r["sounds"];
  EXPECT_EQ(r["sounds"][0], music[0]) << "the tune is the first sound";
  for (const auto& [m, frame, volume] : {std::tuple{music[0], 1, 1.0}, std::tuple{music[1], 151, 0.6}}) {
    EXPECT_EQ(m["path"], "assets/sounds/menu.mp3");
    EXPECT_EQ(m["frame"], frame);
    EXPECT_DOUBLE_EQ(m["volume"].get<double>(), volume);
  }
  EXPECT_TRUE(r["menu"].is_null());
  EXPECT_FALSE(qhtest::logSays(r, "cannot read")) << r["log"];
}

struct Stop {
  int frames;
  const char* state;
  int selected;
  const char* focused;
  const char* buttons;  // the whole list, or nullptr where only the focus is checked
};

// Where the walk stands at a few frames on the way.
const Stop kStops[] = {
    {25, "MenuState", 1, "Instructions",
     R"([{"label":"Start Game","status":0,"focused":false},{"label":"Instructions","status":1,"focused":true}])"},
    {45, "HelpState", 0, "Back", nullptr},
    {73, "MenuState", 1, "Instructions", nullptr},
    {115, "LevelSelect", 2, "Enter",
     R"([{"label":"Enter","status":0,"focused":false},{"label":"Enter","status":0,"focused":false},
         {"label":"Enter","status":1,"focused":true},{"label":"Back","status":0,"focused":false}])"},
    {125, "LevelSelect", 3, "Back", nullptr},
    {140, "LevelSelect", 1, nullptr, nullptr},
};

TEST(MenuWalk, FocusFollowsMouseKeysAndPad) {
  for (const auto& s : kStops) {
    SCOPED_TRACE(s.frames);
    const sim::Json r = reportAfter(s.frames);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["state"], s.state);
    const sim::Json& menu = r["menu"];
    ASSERT_TRUE(menu.is_object()) << r;
    EXPECT_EQ(menu["selected"], s.selected);
    if (s.focused != nullptr) {
      EXPECT_EQ(menu["focused"], s.focused);
    }
    if (s.buttons != nullptr) {
      EXPECT_EQ(menu["buttons"], sim::Json::parse(s.buttons));
    }
  }
}
