// Each level won from start to finish by a recorded run: crown taken, back at the horse, title 3 s later.
#include "SimRunner.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/G.h"
#include "engine/core/Report.h"
#include "engine/core/State.h"
#include "support/TestGame.h"

namespace {

struct WinCase {
  int level;
  const char* seed;
  const char* script;
  int frames;  // a few frames past the switch to the title
};

// Each run wins on three seeds: the seed moves the enemies' hops and shots, not the route.
const WinCase kCases[] = {
    {1, "1", "win_level1.txt", 2930}, {1, "2", "win_level1.txt", 2930}, {1, "3", "win_level1.txt", 2930},
    {2, "1", "win_level2.txt", 3545}, {2, "2", "win_level2.txt", 3545}, {2, "3", "win_level2.txt", 3545},
    {3, "1", "win_level3.txt", 5850}, {3, "3", "win_level3.txt", 5850}, {3, "4", "win_level3.txt", 5850},
};

// Names the case by its script and seed in test output.
void PrintTo(const WinCase& c, std::ostream* os) { *os << c.script << " seed " << c.seed; }

std::string lastLine(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  const auto nl = text.rfind('\n');
  return nl == std::string::npos ? text : text.substr(nl + 1);
}

// The frame of the first logged play of `path`, or -1.
int soundFrame(const std::string& report, const std::string& path) {
  const std::string key = "\"path\":\"" + path + "\"";
  const auto at = report.find(key);
  if (at == std::string::npos) return -1;
  const auto frameAt = report.rfind("{\"frame\":", at);
  if (frameAt == std::string::npos) return -1;
  return std::stoi(report.substr(frameAt + 9));
}

struct Played {
  std::string lastLevelReport;  // the report of the level just before it was left
  std::string finalReport;
};

Played play(const WinCase& c) {
  Played out;
  // The level's report as it stands the moment the game leaves it (the switch signals outlive a
  // game, so this listener sees the switch away from the level inside the run).
  const auto handle = flx::G::signals.preStateSwitch.add([&out] {
    const flx::State* s = flx::G::state();
    if (s && s->className() == "PlayState") out.lastLevelReport = flx::report::build();
  });
  std::string error;
  const auto o = SimOptions::parse({"--level", std::to_string(c.level), "--seed", c.seed, "--frames",
                                    std::to_string(c.frames), "--root", qhtest::repoRoot(), "--input",
                                    qhtest::repoRoot() + "/tests/e2e/" + c.script, "--report"},
                                   error);
  EXPECT_TRUE(o) << error;
  if (o) {
    std::ostringstream text;
    EXPECT_EQ(SimRunner::run(*o, text), 0);
    out.finalReport = lastLine(text.str());
  }
  flx::G::signals.preStateSwitch.remove(handle);
  return out;
}

}  // namespace

// One case a level and seed, so CTest can run them side by side.
class WinLevels : public ::testing::TestWithParam<WinCase> {};

TEST_P(WinLevels, RecordedRunTakesTheCrownBringsItHomeAndReturnsToTheTitle) {
  const WinCase& c = GetParam();
  const Played p = play(c);
  const std::string& level = p.lastLevelReport;
  ASSERT_FALSE(level.empty()) << "the level was never left: " << p.finalReport;

  // On leaving the level: the crown is taken and Jim has won, alive.
  const auto crown = level.find("\"crown\":{");
  ASSERT_NE(crown, std::string::npos) << level;
  EXPECT_NE(level.substr(crown, level.find('}', crown) - crown).find("\"taken\":true"), std::string::npos) << level;
  EXPECT_NE(level.find("\"hasWon\":true"), std::string::npos) << level;
  EXPECT_NE(level.find("\"dead\":false"), std::string::npos) << level;

  // The crown sound first, then the win fanfare once, at the horse.
  const int crownAt = soundFrame(p.finalReport, "assets/sounds/crown_get.mp3");
  const int winAt = soundFrame(p.finalReport, "assets/sounds/win.wav");
  ASSERT_GT(crownAt, 0) << p.finalReport;
  ASSERT_GT(winAt, crownAt) << p.finalReport;
  const std::string winKey = "\"path\":\"assets/sounds/win.wav\"";
  EXPECT_EQ(p.finalReport.find(winKey, p.finalReport.find(winKey) + 1), std::string::npos)
      << "the fanfare plays once";

  // Three seconds (180 frames) after the win the player asks for the title; the switch lands on
  // the next frame. No restart of the level on the way.
  const std::string switches = "\"switches\":[{\"frame\":1,\"target\":\"PlayState\"},{\"frame\":" +
                               std::to_string(winAt + 181) + ",\"target\":\"MenuState\"}]";
  EXPECT_NE(p.finalReport.find(switches), std::string::npos) << "win at " << winAt << ": " << p.finalReport;
  EXPECT_NE(p.finalReport.find("\"state\":\"MenuState\""), std::string::npos);
  EXPECT_EQ(p.finalReport.find("cannot read"), std::string::npos) << p.finalReport;
}

INSTANTIATE_TEST_SUITE_P(Levels, WinLevels, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WinCase>& c) {
                           return "Level" + std::to_string(c.param.level) + "Seed" + c.param.seed;
                         });
