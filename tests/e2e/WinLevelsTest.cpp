// Each level won from start to finish by a recorded run: crown taken, back at the horse, title 3 s later.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/G.h"
#include "engine/core/State.h"
#include "support/SimRun.h"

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

// The cases this build plays: every one, or under the sanitizers each run's first seed only
// (tests/e2e/Tests.cmake says why).
std::vector<WinCase> casesToPlay() {
  std::vector<WinCase> out;
  for (const WinCase& c : kCases) {
    if (QH_ONE_SEED_A_RUN && !out.empty() && out.back().level == c.level) continue;
    out.push_back(c);
  }
  return out;
}

// Names the case by its script and seed in test output.
void PrintTo(const WinCase& c, std::ostream* os) { *os << c.script << " seed " << c.seed; }

struct Played {
  sim::Json lastLevelReport;  // the level's fields just before it was left
  sim::Json finalReport;
};

Played play(const WinCase& c) {
  Played out;
  // The level as it stands the moment the game leaves it (the switch signals outlive a game, so
  // this listener sees the switch away from the level inside the run).
  const auto handle = flx::G::signals.preStateSwitch.add([&out] {
    const flx::State* s = flx::G::state();
    if (s && s->className() == "PlayState") {
      out.lastLevelReport = sim::Json::object();
      sim::addLevelFields(out.lastLevelReport);
    }
  });
  const qhtest::SimRun run =
      qhtest::runSim({"--level", std::to_string(c.level), "--seed", c.seed, "--frames", std::to_string(c.frames),
                      "--input", qhtest::repoRoot() + "/tests/e2e/" + c.script, "--report"});
  EXPECT_EQ(run.code, 0);
  out.finalReport = run.report;
  flx::G::signals.preStateSwitch.remove(handle);
  return out;
}

// One case a level and seed, so CTest can run them side by side.
class WinLevels : public ::testing::TestWithParam<WinCase> {};

TEST_P(WinLevels, RecordedRunTakesTheCrownBringsItHomeAndReturnsToTheTitle) {
  const WinCase& c = GetParam();
  const Played p = play(c);
  const sim::Json& level = p.lastLevelReport;
  ASSERT_TRUE(level.is_object()) << "the level was never left: " << p.finalReport;
  ASSERT_TRUE(p.finalReport.is_object());

  // On leaving the level: the crown is taken and Jim has won, alive.
  EXPECT_EQ(level["crown"]["taken"], true) << level["crown"];
  EXPECT_EQ(level["player"]["hasWon"], true) << level["player"];
  EXPECT_EQ(level["player"]["dead"], false) << level["player"];

  // The crown sound first, then the win fanfare once, at the horse.
  const auto crown = qhtest::soundsOf(p.finalReport, "assets/sounds/crown_get.mp3");
  const auto win = qhtest::soundsOf(p.finalReport, "assets/sounds/win.wav");
  ASSERT_FALSE(crown.empty()) << p.finalReport["sounds"];
  ASSERT_EQ(win.size(), 1u) << "the fanfare plays once: " << p.finalReport["sounds"];
  const int winAt = win[0]["frame"];
  EXPECT_GT(winAt, crown[0]["frame"].get<int>());

  // Three seconds (180 frames) after the win the player asks for the title; the switch lands on
  // the next frame. No restart of the level on the way.
  const sim::Json switches = {{{"frame", 1}, {"target", "PlayState"}}, {{"frame", winAt + 181}, {"target", "MenuState"}}};
  EXPECT_EQ(p.finalReport["switches"], switches) << "win at " << winAt;
  EXPECT_EQ(p.finalReport["state"], "MenuState");
  EXPECT_FALSE(qhtest::logSays(p.finalReport, "cannot read")) << p.finalReport["log"];

  // Copies of one file started in one frame (an enemy's woosh beside far ones, a volley's flight
  // sounds) sound together as loud as the loudest alone: each at its requested volume times
  // loudest / sum, so a copy beside silent ones is heard whole.
  std::map<std::pair<int, std::string>, std::vector<sim::Json>> bursts;
  for (const sim::Json& s : p.finalReport["sounds"]) {
    if (!s["music"].get<bool>()) bursts[{s["frame"].get<int>(), s["path"].get<std::string>()}].push_back(s);
  }
  for (const auto& [key, copies] : bursts) {
    SCOPED_TRACE(key.second + " at frame " + std::to_string(key.first));
    double loudest = 0;
    double sum = 0;
    for (const sim::Json& s : copies) {
      loudest = std::max(loudest, s["requested"].get<double>());
      sum += s["requested"].get<double>();
    }
    for (const sim::Json& s : copies) {
      const double expected = sum > 0 ? s["requested"].get<double>() * loudest / sum : 0;
      EXPECT_NEAR(s["volume"].get<double>(), expected, 1e-9) << s;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, WinLevels, ::testing::ValuesIn(casesToPlay()),
                         [](const ::testing::TestParamInfo<WinCase>& c) {
                           return "Level" + std::to_string(c.param.level) + "Seed" + c.param.seed;
                         });

}  // namespace
