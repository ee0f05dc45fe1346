// The runner's tools for trying a level: Jim set down anywhere with --at, the F3 overlay drawn
// over the real frames as an observer, and the flags that go with --watch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "SimOptions.h"
#include "engine/gfx/Bitmap.h"
#include "support/SimRun.h"

namespace {

// Pixels of `colour` along the top edge of Jim's box as the report places it on the screen (within
// a pixel of it), or along the row `above` px over that edge.
int alongJimsTop(const std::string& shot, const sim::Json& report, std::uint32_t colour = 0xFFFFFFFFu, int above = 0) {
  flx::Bitmap picture;
  EXPECT_TRUE(picture.loadPng(shot));
  const int x0 = static_cast<int>(std::floor(report["player"]["x"].get<double>() - report["camera"]["x"].get<double>()));
  const int y0 = static_cast<int>(std::floor(report["player"]["y"].get<double>() - report["camera"]["y"].get<double>())) - above;
  int white = 0;
  for (int x = x0; x < x0 + 16; ++x) {
    for (int y = y0 - 1; y <= y0 + 1; ++y) {
      if (x >= 0 && y >= 0 && x < picture.width() && y < picture.height() &&
          picture.data()[static_cast<std::size_t>(y) * picture.width() + x] == colour) {
        ++white;
        break;
      }
    }
  }
  return white;
}

}  // namespace

TEST(DesignerTools, AtSetsJimDownThereWithoutWatching) {
  const qhtest::SimRun run = qhtest::runSim({"--level", "1", "--at", "1300,200", "--frames", "1", "--report"});
  ASSERT_EQ(run.code, 0) << run.out;
  const sim::Json& jim = run.report["player"];
  EXPECT_EQ(jim["x"].get<double>(), 1300);
  // One frame of gravity from where he was set down.
  EXPECT_NEAR(jim["y"].get<double>(), 200, 1);
  // The spawn, and so the way home, stays where the map has it.
  EXPECT_EQ(run.report["spawn"]["x"].get<double>(), 80);
}

// The map's size is known once it is read: a point off it is named once, and Jim starts where
// the map puts him (at every restart too).
TEST(DesignerTools, AtOffTheMapIsNamedAndJimStartsAtTheSpawn) {
  const struct {
    const char* at;
    const char* level;
    const char* shown;
  } cases[] = {
      {"1e9,-5", "1", "--at 1e+09,-5 is outside the map (2560 x 720 pixels)"},
      {"-1e30,5", "2", "--at -1e+30,5 is outside the map"},
      {"100,-1", "1", "--at 100,-1 is outside the map"},
      {"2560,100", "1", "--at 2560,100 is outside the map"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    const qhtest::SimRun run = qhtest::runSim({"--level", c.level, "--at", c.at, "--frames", "1", "--report"});
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.err.find(std::string("sim: ") + c.shown), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Jim starts at the spawn"), std::string::npos) << run.err;
    const sim::Json& jim = run.report["player"];
    EXPECT_NEAR(jim["x"].get<double>(), run.report["spawn"]["x"].get<double>(), 4);
  }
  // A run with K pressed restarts the level: the line is not said again.
  const std::string script = ::testing::TempDir() + "at_restart.txt";
  {
    std::ofstream f(script);
    f << "5 key down K\n6 key up K\n";
  }
  const qhtest::SimRun run =
      qhtest::runSim({"--level", "1", "--at", "1e9,-5", "--frames", "120", "--input", script, "--report"});
  ASSERT_EQ(run.code, 0) << run.out;
  const std::size_t first = run.err.find("is outside the map");
  ASSERT_NE(first, std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("is outside the map", first + 1), std::string::npos) << run.err;
}

TEST(DesignerTools, F3ShowsTheOverlayAndTheGamePlaysTheSame) {
  const std::string plain = ::testing::TempDir() + "overlay_off.png";
  const std::string shown = ::testing::TempDir() + "overlay_on.png";
  const std::string hidden = ::testing::TempDir() + "overlay_again_off.png";
  // F3 pressed at frame 20 and again at frame 50.
  const std::string script = ::testing::TempDir() + "f3.txt";
  {
    std::ofstream f(script);
    f << "20 key down F3\n21 key up F3\n50 key down F3\n51 key up F3\n";
  }
  const qhtest::SimRun off =
      qhtest::runSim({"--level", "1", "--frames", "40", "--screenshot", "40:" + plain, "--report"});
  const qhtest::SimRun on = qhtest::runSim(
      {"--level", "1", "--frames", "40", "--input", script, "--screenshot", "40:" + shown, "--report"});
  const qhtest::SimRun again = qhtest::runSim(
      {"--level", "1", "--frames", "60", "--input", script, "--screenshot", "60:" + hidden, "--report"});
  ASSERT_EQ(on.code, 0) << on.out;
  EXPECT_GE(alongJimsTop(shown, on.report), 14) << "Jim's box is outlined";
  // With a dark rim just outside, so the outline reads over a light or a red sky too.
  EXPECT_GE(alongJimsTop(shown, on.report, 0xFF101018u, 2), 14) << "the outline has its rim";
  EXPECT_LT(alongJimsTop(plain, off.report), 4);
  EXPECT_LT(alongJimsTop(hidden, again.report), 4) << "a second F3 hides it";
  // An observer: the game under the overlay ran exactly as without it.
  EXPECT_EQ(on.report["player"], off.report["player"]);
  EXPECT_EQ(on.report["enemies"], off.report["enemies"]);
}

TEST(DesignerTools, FlagsOfTheLevelToolsAreCheckedWithAReason) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--watch", "--level", "1"}, "--watch needs --window and --level N"},
      {{"--window", "--watch"}, "--watch needs --window and --level N"},
      {{"--at", "12"}, "--at needs X,Y in pixels"},
      {{"--at", "12,high", "--level", "1"}, "--at needs X,Y in pixels"},
      {{"--at", "12,30"}, "--at needs --level N"},
      // Not a number reached the tile collision and took the game down; infinite is nowhere.
      {{"--at", "nan,nan", "--level", "1"}, "--at needs X,Y in pixels, got \"nan,nan\""},
      {{"--at", "100,nan", "--level", "1"}, "--at needs X,Y in pixels"},
      {{"--at", "inf,0", "--level", "1"}, "--at needs X,Y in pixels"},
      {{"--at", "0,-inf", "--level", "1"}, "--at needs X,Y in pixels"},
      {{"--check-map"}, "--check-map needs at least one map file"},
      {{"--check-map", "--report"}, "--check-map needs at least one map file"},
      {{"--editor-files"}, "--editor-files needs a value"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(SimOptions::parse(c.args, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  std::string error;
  const auto o = SimOptions::parse({"--check-map", "a.tmx", "b.tmx", "--trace"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->checkMaps, (std::vector<std::string>{"a.tmx", "b.tmx"}));
  EXPECT_TRUE(o->trace);
}
