// Sound files that say more than they hold: named once, and what decodes still plays.
#include "engine/platform/SoundFileCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/audio/AudioDevice.h"
#include "support/TestGame.h"

namespace {

std::string le32(std::uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// A 44.1 kHz stereo 16-bit WAV whose data chunk declares `declared` bytes and holds `held`;
// `extra` chunks stand between "fmt " and "data".
std::string wav(std::uint32_t declared, std::size_t held, const std::string& extra = "") {
  const std::string fmt = std::string("\x01\x00\x02\x00", 4) + le32(44100) + le32(44100 * 4) + std::string("\x04\x00\x10\x00", 4);
  std::string data(held, '\0');
  for (std::size_t i = 0; i < held; i += 2) data[i] = static_cast<char>(i % 97);
  const std::string body = "WAVEfmt " + le32(16) + fmt + extra + "data" + le32(declared) + data;
  return "RIFF" + le32(static_cast<std::uint32_t>(body.size())) + body;
}

std::string repoFile(const std::string& assetPath) {
  std::ifstream in(qhtest::repoRoot() + "/" + assetPath, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct BrokenSound {
  const char* file;
  std::string bytes;
  std::string line;       // how the one line expected starts ("" for none)
  std::string ending;     // and how it ends (decoders differ in what they make of a cut frame)
  double seconds;         // what plays
};

TEST(SoundFiles, ThoseThatSayMoreThanTheyHoldAreNamedOnceAndPlayWhatDecodes) {
  const std::string bell = repoFile("assets/sounds/bell.mp3");
  ASSERT_GT(bell.size(), 3000u);
  const BrokenSound cases[] = {
      {"whole.wav", wav(4096, 4096), "", "", 4096 / 4 / 44100.0},
      {"huge.wav", wav(0xFFFFFF00u, 4096),
       "sound: huge.wav is cut short (its data declares 4294967040 bytes, the file holds 4096); playing what is there",
       "", 4096 / 4 / 44100.0},
      {"header-only.wav", wav(4096, 0),
       "sound: header-only.wav is cut short (its data declares 4096 bytes and the file ends after its header); playing "
       "what is there",
       "", 0},
      {"bell.mp3", bell, "", "", 3.0},
      {"third.mp3", bell.substr(0, bell.size() / 3), "sound: third.mp3 is cut short (it decodes to 0.9",
       " s of the 3.00 s its header counts); playing what is there", 0.98},
      // No sound at all: the decoder's own reason, and nothing left behind by the failed load.
      {"four-bytes.mp3", std::string("\xff\xfb\x90\x00", 4), "sound: cannot read four-bytes.mp3 (", "", -1},
  };
  qhtest::TestGame tg;
  const std::string root = ::testing::TempDir() + "broken_sounds/";
  std::filesystem::create_directories(root);
  flx::log::setEcho(false);
  for (const BrokenSound& c : cases) {
    SCOPED_TRACE(c.file);
    std::ofstream(root + c.file, std::ios::binary) << c.bytes;
    flx::log::clear();
    const auto sample = flx::platform::audio::load(root + c.file, c.file);
    flx::platform::audio::load(root + c.file, c.file);  // named once
    if (c.line.empty()) {
      EXPECT_TRUE(flx::log::lines().empty()) << flx::log::lines().front();
    } else {
      ASSERT_EQ(flx::log::lines().size(), 1u);
      EXPECT_TRUE(flx::log::lines()[0].starts_with(c.line)) << flx::log::lines()[0];
      EXPECT_TRUE(flx::log::lines()[0].ends_with(c.ending)) << flx::log::lines()[0];
    }
    if (c.seconds < 0) {
      EXPECT_EQ(sample.id, -1);
    } else {
      EXPECT_GE(sample.id, 0) << "what decoded plays";
      EXPECT_NEAR(sample.seconds, c.seconds, 0.04);
    }
  }
  flx::log::setEcho(true);
}

TEST(SoundFiles, TheDataChunkIsFoundPastTheChunksBeforeIt) {
  struct Case {
    const char* what;
    std::string head;
    std::uint64_t fileSize;
    std::string problem;
  };
  // An odd-sized chunk is padded to an even length before the next one.
  const std::string list = "LIST" + le32(5) + std::string("INFOx\0", 6);
  const std::string withList = wav(100, 100, list);
  const Case cases[] = {
      {"fits", wav(100, 100), wav(100, 100).size(), ""},
      {"after an odd chunk", withList, withList.size(), ""},
      {"after an odd chunk, cut", withList.substr(0, withList.size() - 40), withList.size() - 40,
       "its data declares 100 bytes, the file holds 60"},
      {"not a WAV", "ID3\x04 and more bytes", 100, ""},
      {"head shorter than the file", wav(100000, 100), 100044 + 44, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(flx::platform::wavDataProblem(c.head, c.fileSize), c.problem);
  }
}

}  // namespace
