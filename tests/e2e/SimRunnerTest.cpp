// The headless runner: flags, the report line, and two identical runs from one seed and script.
#include "SimRunner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestGame.h"

namespace {
std::string lastLine(const std::string& out) {
  std::string trimmed = out;
  while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
  const auto nl = trimmed.rfind('\n');
  return nl == std::string::npos ? trimmed : trimmed.substr(nl + 1);
}
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
std::string run(const std::vector<std::string>& args) {
  std::string error;
  auto o = SimOptions::parse(args, error);
  EXPECT_TRUE(o) << error;
  std::ostringstream out;
  EXPECT_EQ(SimRunner::run(*o, out), 0);
  return out.str();
}
}  // namespace

TEST(SimRunner, TwoRunsWithOneSeedAndScriptAreIdentical) {
  const std::string dir = ::testing::TempDir();
  const std::string script = dir + "sim_script.txt";
  std::ofstream(script) << "2 mouse move 400 300\n10 key down D\n20 key up D\n30 pad connect 0\n"
                           "31 pad button down 0 A\n40 mouse move 120 80\n";
  std::string reports[2];
  std::string pictures[2];
  for (int i = 0; i < 2; ++i) {
    const std::string shot = dir + "sim_shot" + std::to_string(i) + ".png";
    const std::string out = run({"--frames", "60", "--seed", "9", "--level", "1", "--root", qhtest::repoRoot(),
                                 "--input", script, "--screenshot", "45:" + shot, "--report"});
    reports[i] = lastLine(out);
    pictures[i] = readAll(shot);
  }
  EXPECT_EQ(reports[0], reports[1]);
  EXPECT_FALSE(pictures[0].empty());
  EXPECT_EQ(pictures[0], pictures[1]);
  // --level 1 starts straight in the level: the map sets the world bounds, the level starts its music.
  EXPECT_EQ(reports[0].rfind("{\"frames\":60,\"state\":\"PlayState\",\"level\":1,\"switches\":[{\"frame\":1,", 0), 0u)
      << reports[0];
  EXPECT_EQ(reports[0].find("cannot read"), std::string::npos) << "every listed asset must load: " << reports[0];
  for (const char* field : {"\"sounds\":[{\"frame\":1,\"path\":\"assets/sounds/menu.mp3\"",
                            "\"worldBounds\":{\"x\":0,\"y\":0,\"width\":2560,\"height\":720}"}) {
    EXPECT_NE(reports[0].find(field), std::string::npos) << field;
  }
}

TEST(SimRunner, ALevelOutsideTheGameLoadsNothingAndLogsNothing) {
  const std::string report = lastLine(run({"--frames", "2", "--level", "4", "--root", qhtest::repoRoot(), "--report"}));
  EXPECT_NE(report.find("\"state\":\"PlayState\",\"level\":4"), std::string::npos) << report;
  EXPECT_NE(report.find("\"log\":[]"), std::string::npos) << report;
  EXPECT_NE(report.find("\"map\":null"), std::string::npos) << report;
}

TEST(SimRunner, TraceAndBenchPrintBeforeTheReport) {
  const std::string out = run({"--frames", "5", "--root", "/no/such/root", "--trace", "--bench", "--report"});
  EXPECT_NE(out.find("asset: cannot read /no/such/root/manifest/default.json"), std::string::npos);
  EXPECT_NE(out.find("bench: update median "), std::string::npos);
  EXPECT_NE(out.find("bench: frames 5 steady 0\n"), std::string::npos);
  EXPECT_NE(out.find("bench: peak-rss "), std::string::npos);
  EXPECT_EQ(lastLine(out).front(), '{');
}

struct BadArgs {
  std::vector<std::string> args;
  const char* message;
};

TEST(SimRunner, BadFlagsAreRefusedWithAReason) {
  const BadArgs cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames needs a whole number"},
      {{"--level", "0"}, "--level needs a level number"},
      {{"--seed", "0"}, "--seed needs a whole number above 0"},
      {{"--screenshot", "12"}, "--screenshot needs FRAME:FILE.png"},
      {{"--fast"}, "unknown option"},
      {{"--input", ::testing::TempDir()}, "is a directory"},
      {{"--monkey", "many"}, "--monkey needs a whole number"},
      {{"--monkey", "3", "--input", "run.txt"}, "does not take --input"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(SimOptions::parse(c.args, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// The pinned run: level 1 played from its recorded script. Any change to what the game does or
// draws in that run changes this hash; when a change is meant, update the value and say why in
// the commit.
constexpr std::uint64_t PINNED_RUN_HASH = 11437183325466900704ull;

TEST(SimRunner, RecordedLevelRunHashesToItsPinnedValue) {
  const std::string shot = ::testing::TempDir() + "pinned_run.png";
  const std::string report =
      lastLine(run({"--level", "1", "--seed", "3", "--frames", "900", "--root", qhtest::repoRoot(), "--input",
                    qhtest::repoRoot() + "/tests/e2e/jim_level1.txt", "--screenshot", "900:" + shot, "--report"}));
  // FNV-1a over the report and the last picture.
  std::uint64_t hash = 14695981039346656037ull;
  for (const std::string& part : {report, readAll(shot)}) {
    for (const unsigned char c : part) hash = (hash ^ c) * 1099511628211ull;
  }
  EXPECT_EQ(hash, PINNED_RUN_HASH) << report;
}
