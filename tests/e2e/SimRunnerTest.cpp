// The headless runner: flags, the report line, and two identical runs from one seed and script.
#include "SimRunner.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/gfx/Bitmap.h"
#include "support/SimRun.h"

namespace {
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

TEST(SimRunner, TwoRunsWithOneSeedAndScriptAreIdentical) {
  const std::string dir = ::testing::TempDir();
  const std::string script = dir + "sim_script.txt";
  std::ofstream(script) << "2 mouse move 400 300\n10 key down D\n20 key up D\n30 pad connect 0\n"
                           "31 pad button down 0 A\n40 mouse move 120 80\n";
  qhtest::SimRun runs[2];
  std::string pictures[2];
  for (int i = 0; i < 2; ++i) {
    const std::string shot = dir + "sim_shot" + std::to_string(i) + ".png";
    runs[i] = qhtest::runSim({"--frames", "60", "--seed", "9", "--level", "1", "--input", script, "--screenshot",
                              "45:" + shot, "--report"});
    EXPECT_EQ(runs[i].code, 0);
    pictures[i] = readAll(shot);
  }
  const sim::Json& r = runs[0].report;
  ASSERT_TRUE(r.is_object()) << runs[0].out;
  EXPECT_EQ(r, runs[1].report);
  EXPECT_FALSE(pictures[0].empty());
  EXPECT_EQ(pictures[0], pictures[1]);
  // --level 1 starts straight in the level: the map sets the world bounds, the level starts its music.
  EXPECT_EQ(r["frames"], 60);
  EXPECT_EQ(r["state"], "PlayState");
  EXPECT_EQ(r["level"], 1);
  ASSERT_FALSE(r["switches"].empty());
  EXPECT_EQ(r["switches"][0]["frame"], 1);
  EXPECT_FALSE(qhtest::logSays(r, "cannot read")) << "every listed asset must load: " << r["log"];
  const auto music = qhtest::soundsOf(r, "assets/sounds/menu.mp3");
  ASSERT_EQ(music.size(), 1u) << r["sounds"];
  EXPECT_EQ(music[0]["frame"], 1);
  EXPECT_EQ(music[0]["music"], true);
  EXPECT_EQ(r["worldBounds"], sim::Json({{"x", 0}, {"y", 0}, {"width", 2560}, {"height", 720}}));
}

TEST(SimRunner, TraceAndBenchPrintBeforeTheReport) {
  const qhtest::SimRun run = qhtest::runSim({"--frames", "5", "--root", "/no/such/root", "--trace", "--bench", "--report"});
  EXPECT_NE(run.out.find("asset: cannot read /no/such/root/manifest/default.json"), std::string::npos);
  // Said whether or not the trace is shown.
  EXPECT_NE(run.err.find("sim: the asset root /no/such/root is not a folder (check --root)"), std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find("bench: update median "), std::string::npos);
  EXPECT_NE(run.out.find("bench: frames 5 steady 0\n"), std::string::npos);
  EXPECT_NE(run.out.find("bench: peak-rss "), std::string::npos);
  EXPECT_TRUE(run.report.is_object()) << run.out;
}

// A level's bench figures: the warm-up second is not steady, the load is timed by the switch,
// and what was drawn is counted.
TEST(SimRunner, BenchCountsSteadyFramesTheLevelSwitchAndItsQuads) {
  const qhtest::SimRun run = qhtest::runSim({"--frames", "70", "--level", "1", "--root", qhtest::repoRoot(), "--bench"});
  EXPECT_NE(run.out.find("bench: frames 70 steady 10\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("bench: switch PlayState load "), std::string::npos) << run.out;
  const auto at = run.out.find("bench: quads median ");
  ASSERT_NE(at, std::string::npos) << run.out;
  EXPECT_GT(std::stod(run.out.substr(at + 20)), 100) << run.out;
}

struct BadArgs {
  std::vector<std::string> args;
  const char* message;
};

// Bytes that are not UTF-8 in a script line reach the log; the report must still be JSON. Each
// bad line is also said on stderr, where whoever wrote the script looks, and the run goes on.
TEST(SimRunner, ScriptBytesThatAreNotUtf8KeepTheReportValid) {
  const std::string script = ::testing::TempDir() + "raw_bytes.txt";
  std::ofstream(script, std::ios::binary) << "1 key down \xff\xfe\n2 key \xc3 A\n3 mouse move 10 10\n";
  const qhtest::SimRun run = qhtest::runSim({"--frames", "5", "--input", script, "--report"});
  EXPECT_EQ(run.code, 0);
  ASSERT_FALSE(run.report.is_null()) << run.out;
  EXPECT_TRUE(qhtest::logSays(run.report, "unknown key \"\xef\xbf\xbd\xef\xbf\xbd\"")) << run.report.at("log");
  EXPECT_TRUE(qhtest::logSays(run.report, "expected down or up, got \"\xef\xbf\xbd\"")) << run.report.at("log");
  EXPECT_NE(run.err.find("sim: input: " + script + ":1: unknown key"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("sim: input: " + script + ":2: expected down or up"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(":3:"), std::string::npos) << "a good line is not told: " << run.err;
}

TEST(SimRunner, BadFlagsAreRefusedWithAReason) {
  const BadArgs cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames needs a whole number"},
      {{"--level", "0"}, "--level needs a level number, 1 to 3, got \"0\""},
      // The game has three levels; a fourth, or the 999th, would be an empty screen.
      {{"--level", "4"}, "--level needs a level number, 1 to 3, got \"4\""},
      {{"--level", "999"}, "--level needs a level number, 1 to 3, got \"999\""},
      {{"--seed", "0"}, "--seed needs a whole number above 0"},
      {{"--screenshot", "12"}, "--screenshot needs FRAME:FILE.png"},
      {{"--fast"}, "unknown option"},
      {{"--input", ::testing::TempDir()}, "is a directory"},
      // A typo in a script's name would run the game with no input and exit 0.
      {{"--input", ::testing::TempDir() + "no_such_script.txt"}, "does not exist"},
      {{"--monkey", "many"}, "--monkey needs a whole number"},
      {{"--monkey", "3", "--input", "run.txt"}, "does not take --input"},
      {{"--check"}, "--check judges the monkey's run; it needs --monkey"},
      {{"--audio-out"}, "--audio-out needs a value"},
      {{"--window", "--audio-out", "run.wav"}, "--audio-out runs without a window only"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(SimOptions::parse(c.args, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// The pinned run: level 1 played from its recorded script, frame 900 of it against a reviewed
// reference picture. Any change to what the game does or draws in that run changes the hash (the
// report and the decoded pixels of the last picture, not the PNG file's bytes, which another
// libpng may write differently); when a change is meant, look at the new picture, replace the
// reference with it, update the value and say why in the commit. On a mismatch the picture and a
// diff (differing pixels red over the darkened picture) are written to the test output folder.
constexpr std::uint64_t PINNED_RUN_HASH = 6380531703721379853ull;
const char* const REFERENCE_PICTURE = "/tests/e2e/reference/level1_frame900.png";

void fnv1a(std::uint64_t& hash, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
}

// Pixels that differ between the two pictures (every pixel when their sizes differ); `diff` shows
// them red over the darkened `actual`.
int differingPixels(const flx::Bitmap& actual, const flx::Bitmap& reference, flx::Bitmap& diff) {
  diff = actual;
  if (actual.width() != reference.width() || actual.height() != reference.height()) {
    return actual.width() * actual.height() + 1;
  }
  int differing = 0;
  std::uint32_t* out = diff.data();
  const std::size_t n = static_cast<std::size_t>(actual.width()) * static_cast<std::size_t>(actual.height());
  for (std::size_t i = 0; i < n; ++i) {
    if (actual.data()[i] != reference.data()[i]) {
      ++differing;
      out[i] = 0xFFFF0000u;
    } else {
      out[i] = 0xFF000000u | ((out[i] >> 2) & 0x003F3F3Fu);
    }
  }
  return differing;
}

TEST(SimRunner, RecordedLevelRunMatchesItsPinnedHashAndReferencePicture) {
  const std::string shot = ::testing::TempDir() + "pinned_run.png";
  const qhtest::SimRun run = qhtest::runSim({"--level", "1", "--seed", "3", "--frames", "900", "--input",
                                             qhtest::repoRoot() + "/tests/e2e/jim_level1.txt", "--screenshot",
                                             "900:" + shot, "--report"});
  ASSERT_TRUE(run.report.is_object()) << run.out;
  flx::Bitmap picture;
  ASSERT_TRUE(picture.loadPng(shot));
  const std::string report = run.report.dump();
  std::uint64_t hash = 14695981039346656037ull;
  fnv1a(hash, report.data(), report.size());
  const int size[2] = {picture.width(), picture.height()};
  fnv1a(hash, size, sizeof size);
  fnv1a(hash, picture.data(), static_cast<std::size_t>(size[0]) * static_cast<std::size_t>(size[1]) * 4);
  EXPECT_EQ(hash, PINNED_RUN_HASH) << report;

  flx::Bitmap reference, diff;
  ASSERT_TRUE(reference.loadPng(qhtest::repoRoot() + REFERENCE_PICTURE));
  const int differing = differingPixels(picture, reference, diff);
  if (differing > 0) {
    std::filesystem::create_directories(QH_TEST_OUTPUT_DIR);
    const std::string out = std::string(QH_TEST_OUTPUT_DIR) + "/pinned_run_frame900";
    picture.savePng(out + ".png");
    diff.savePng(out + "_diff.png");
    ADD_FAILURE() << differing << " pixels differ from " << REFERENCE_PICTURE << "; see " << out << ".png and "
                  << out << "_diff.png";
  }
}

// Recorded level runs with shots (and the bird's) played twice: drawn only where a screenshot is
// taken, as the runner does by default, and with every frame drawn. Nothing the game does may
// depend on a frame being drawn: the real-time loop skips the pictures of catch-up updates.
struct DrawCase {
  const char* script;
  int level;
  int frames;
  int shotAt;
};

const DrawCase kDrawCases[] = {
    {"weapons_level1.txt", 1, 960, 500},
    {"drone_level1.txt", 1, 300, 170},
    {"win_level3.txt", 3, 2400, 2400},
};

TEST(SimRunner, DrawingOnlyScreenshotsOrEveryFrameGivesTheSameRun) {
  for (const DrawCase& c : kDrawCases) {
    SCOPED_TRACE(c.script);
    sim::Json reports[2];
    std::string pictures[2];
    for (int i = 0; i < 2; ++i) {
      const std::string shot = ::testing::TempDir() + "draw_case" + std::to_string(i) + ".png";
      std::vector<std::string> args = {"--level", std::to_string(c.level), "--seed", "3", "--frames",
                                       std::to_string(c.frames), "--input",
                                       qhtest::repoRoot() + "/tests/e2e/" + c.script, "--screenshot",
                                       std::to_string(c.shotAt) + ":" + shot, "--report"};
      if (i == 1) args.push_back("--draw-all");
      const qhtest::SimRun run = qhtest::runSim(args);
      ASSERT_EQ(run.code, 0) << run.out;
      reports[i] = run.report;
      pictures[i] = readAll(shot);
    }
    ASSERT_TRUE(reports[0].is_object());
    EXPECT_EQ(reports[0], reports[1]);
    EXPECT_FALSE(pictures[0].empty());
    EXPECT_EQ(pictures[0], pictures[1]) << "the screenshot frame is drawn either way";
  }
}
