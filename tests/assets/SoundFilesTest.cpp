// Every sound of the asset list decodes through SDL_mixer, is neither silent nor clipped, and fits how the game plays it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "AssetPaths.h"
#include "engine/platform/Mp3Gapless.h"

namespace {

std::string root() {
  const char* r = std::getenv("QH_ROOT");
  return r ? std::string(r) + "/" : std::string();
}

struct Decoded {
  bool ok = false;
  double seconds = 0.0;
  double peak = 0.0;  // full scale = 1
  double rms = 0.0;
  double seam = 0.0;  // jump from the last sample back to the first
};

class SoundFiles : public ::testing::Test {
 protected:
  // Per test, not per suite: a failure here must fail the test, not leave it quietly skipped.
  void SetUp() override {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);  // also when the binary is run by hand
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // Mono 16-bit at the files' rate: a decoded chunk is then the file's samples one for one.
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
  }
  void TearDown() override {
    Mix_CloseAudio();
    SDL_Quit();
  }

  static Decoded decode(std::string_view path) {
    Decoded d;
    Mix_Chunk* chunk = Mix_LoadWAV((root() + std::string(path)).c_str());
    if (!chunk) return d;
    const auto* s = reinterpret_cast<const Sint16*>(chunk->abuf);
    size_t n = chunk->alen / 2;
    // The game keeps an MP3's encoded samples only, whatever this SDL_mixer's decoder gave back.
    std::ifstream file(root() + std::string(path), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (const auto tag = flx::platform::readMp3Gapless(bytes)) {
      if (const auto cut = flx::platform::gaplessCut(*tag, n, kRate)) {
        s += cut->skip;
        n = cut->keep;
      }
    }
    double sum = 0.0;
    int peak = 0;
    for (size_t i = 0; i < n; ++i) {
      peak = std::max(peak, std::abs(static_cast<int>(s[i])));
      sum += static_cast<double>(s[i]) * s[i];
    }
    d.ok = n > 0;
    d.seconds = static_cast<double>(n) / kRate;
    d.peak = peak / 32768.0;
    d.rms = n ? std::sqrt(sum / static_cast<double>(n)) / 32768.0 : 0.0;
    d.seam = n ? std::abs(s[0] - s[n - 1]) / 32768.0 : 0.0;
    Mix_FreeChunk(chunk);
    return d;
  }

  static std::vector<std::string_view> soundPaths() {
    std::vector<std::string_view> out;
    for (auto p : AssetPaths::allFiles) {
      if (p.starts_with("assets/sounds/") && !p.ends_with(".txt")) out.push_back(p);
    }
    return out;
  }

  static constexpr int kRate = 44100;
};

TEST_F(SoundFiles, EveryFileDecodesNeitherSilentNorClipped) {
  const auto paths = soundPaths();
  ASSERT_EQ(paths.size(), 24u);
  for (auto p : paths) {
    SCOPED_TRACE(std::string(p));
    const Decoded d = decode(p);
    ASSERT_TRUE(d.ok) << Mix_GetError();
    EXPECT_LT(d.peak, 0.999);       // headroom kept: nothing reaches full scale
    EXPECT_GT(d.rms, 0.01);         // about -40 dBFS: anything quieter would not be heard in play
    Mix_Music* music = Mix_LoadMUS((root() + std::string(p)).c_str());
    EXPECT_NE(music, nullptr) << Mix_GetError();
    Mix_FreeMusic(music);
  }
}

// Lengths follow how the game plays each sound: restarted every few frames, replayed in flight,
// played once as a cue, or looped as the one music track.
struct LengthCase {
  std::string_view path;
  double minSeconds;
  double maxSeconds;
};
const LengthCase kLengthCases[] = {
    {AssetPaths::chainSaw__wav, 0.05, 0.20},  // restarted about every 3 frames while charging
    {AssetPaths::chainSaw2__wav, 0.05, 0.20},
    {AssetPaths::woosh__wav, 0.15, 0.80},     // every 50 to 100 frames on patrol
    {AssetPaths::click__wav, 0.02, 0.20},
    {AssetPaths::charge1__wav, 0.10, 0.50},   // a cue, not a drone over the charge
    {AssetPaths::charge2__wav, 0.10, 0.50},
    {AssetPaths::charge3__wav, 0.10, 0.60},
    {AssetPaths::arrow_fly__wav, 0.20, 1.00},
    {AssetPaths::flesh_hit__mp3, 0.05, 0.50}, // a second hit while it plays is not heard
    {AssetPaths::win__wav, 1.0, 3.0 + 0.5},   // the game leaves the level 3 seconds after a win
    {AssetPaths::bell__mp3, 1.0, 3.0 + 0.5},  // and restarts it 3 seconds after a death
    {AssetPaths::menu__mp3, 50.0, 70.0},
};

TEST_F(SoundFiles, LengthsFitHowTheGamePlaysThem) {
  for (const auto& c : kLengthCases) {
    SCOPED_TRACE(std::string(c.path));
    const Decoded d = decode(c.path);
    ASSERT_TRUE(d.ok);
    EXPECT_GE(d.seconds, c.minSeconds);
    EXPECT_LE(d.seconds, c.maxSeconds);
  }
}

TEST_F(SoundFiles, MenuTuneJoinsEndToStart) {
  // The decoder must give back the loop sample for sample: a whole number of bars at 128 bpm.
  const Decoded d = decode(AssetPaths::menu__mp3);
  ASSERT_TRUE(d.ok);
  EXPECT_NEAR(d.seconds, 60.0, 1.0 / kRate);
  EXPECT_LT(d.seam, 0.05);  // no jump where the loop closes
}

TEST(SoundCredits, NameEveryAssetOfTheList) {
  std::ifstream in(root() + std::string(AssetPaths::credits__txt));
  ASSERT_TRUE(in) << "cannot read " << AssetPaths::credits__txt;
  std::stringstream text;
  text << in.rdbuf();
  for (auto p : AssetPaths::allFiles) {
    EXPECT_NE(text.str().find(std::string(p) + " "), std::string::npos) << p << " is missing from credits.txt";
  }
}

}  // namespace
