// The mixed sound of every level's winning run, as the player hears it, stays below full scale.
#include "WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "support/SimRun.h"

namespace {

struct MixCase {
  int level;
  const char* script;
  int frames;  // through the win and the fanfare, into the title
};

const MixCase kCases[] = {
    {1, "win_level1.txt", 2930},
    {2, "win_level2.txt", 3545},
    {3, "win_level3.txt", 5850},
};

void PrintTo(const MixCase& c, std::ostream* os) { *os << c.script; }

constexpr int FULL_SCALE = 32767;
constexpr int SAMPLES_PER_FRAME = 44100 / 60;
constexpr int BLOCK = 1024;  // the mixer's block; the capture runs up to one ahead of the frames

class MixPeak : public ::testing::TestWithParam<MixCase> {};

TEST_P(MixPeak, WinningRunNeverReachesFullScale) {
  const MixCase& c = GetParam();
  const std::string wavPath = ::testing::TempDir() + "mix_level" + std::to_string(c.level) + ".wav";
  const qhtest::SimRun run =
      qhtest::runSim({"--level", std::to_string(c.level), "--seed", "1", "--frames", std::to_string(c.frames),
                      "--input", qhtest::repoRoot() + "/tests/e2e/" + c.script, "--audio-out", wavPath});
  ASSERT_EQ(run.code, 0) << run.out;

  const auto wav = WavFile::load(wavPath);
  std::remove(wavPath.c_str());
  ASSERT_TRUE(wav) << "not a 16-bit WAV: " << wavPath;
  EXPECT_EQ(wav->rate, 44100);
  ASSERT_EQ(wav->channels, 2);
  // In step with the run: as long as its frames, give or take the block mixed ahead.
  const std::size_t samples = wav->samples.size() / 2;
  EXPECT_GE(samples, static_cast<std::size_t>(c.frames) * SAMPLES_PER_FRAME);
  EXPECT_LT(samples, static_cast<std::size_t>(c.frames) * SAMPLES_PER_FRAME + BLOCK);

  const int peak = wav->peak();
  const double dbfs = 20 * std::log10(static_cast<double>(peak) / 32768);
  RecordProperty("peak_dbfs", std::to_string(dbfs));
  // The fights are heard (a capture of silence would pass the limit below)...
  EXPECT_GT(peak, FULL_SCALE / 8) << dbfs << " dBFS";
  // ...and never clip: a sample at full scale is where the mixer cut a louder sum off.
  EXPECT_LT(peak, FULL_SCALE) << dbfs << " dBFS";
}

INSTANTIATE_TEST_SUITE_P(Levels, MixPeak, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MixCase>& c) {
                           return "Level" + std::to_string(c.param.level);
                         });

}  // namespace
