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

// A WAV of `rate` Hz, `channels` channels of `bits` bits holding `held` bytes of data.
std::string wavOf(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits, std::size_t held) {
  const auto align = static_cast<std::uint16_t>(channels * bits / 8);
  const std::string fmt = std::string("\x01\x00", 2) + le32(channels).substr(0, 2) + le32(rate) + le32(rate * align) +
                          le32(align).substr(0, 2) + le32(bits).substr(0, 2);
  std::string data(held, '\x80');
  for (std::size_t i = 0; i < held; i += 7) data[i] = static_cast<char>(i % 251);
  const std::string body = "WAVEfmt " + le32(16) + fmt + "data" + le32(static_cast<std::uint32_t>(held)) + data;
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

// A sound is decoded whole: one that would pass its budget is refused with one line, before the
// decoder makes gigabytes of it, and the game plays on without it.
TEST(SoundFiles, OneThatWouldDecodeOverItsBudgetIsRefused) {
  const std::string bell = repoFile("assets/sounds/bell.mp3");
  ASSERT_GT(bell.size(), 3000u);
  std::string longBell;
  // Copies of one MP3 after another: its tag counts the first only, its size tells the rest.
  while (longBell.size() < 5'000'000) longBell += bell;
  struct Case {
    const char* file;
    std::string bytes;
    std::string line;  // "" when it loads
  };
  const Case cases[] = {
      // 8 kHz mono 8-bit grows 22 times in the mixer's 44.1 kHz stereo 16-bit.
      {"small-grows-large.wav", wavOf(8000, 1, 8, 1'000'000),
       "sound: cannot read small-grows-large.wav (it would decode to 22 MB, over the 16 MB a sound may take)"},
      {"just-under.wav", wavOf(8000, 1, 8, 700'000), ""},
      {"long.mp3", longBell, "sound: cannot read long.mp3 (it would decode to "},
      {"bell.mp3", bell, ""},
  };
  qhtest::TestGame tg;
  const std::string root = ::testing::TempDir() + "large_sounds/";
  std::filesystem::create_directories(root);
  flx::log::setEcho(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::ofstream(root + c.file, std::ios::binary) << c.bytes;
    flx::log::clear();
    const auto sample = flx::platform::audio::load(root + c.file, c.file);
    if (c.line.empty()) {
      EXPECT_GE(sample.id, 0);
      EXPECT_TRUE(flx::log::lines().empty()) << flx::log::lines().front();
    } else {
      EXPECT_EQ(sample.id, -1);
      ASSERT_EQ(flx::log::lines().size(), 1u);
      EXPECT_TRUE(flx::log::lines()[0].starts_with(c.line)) << flx::log::lines()[0];
      EXPECT_TRUE(flx::log::lines()[0].ends_with("a sound may take)")) << flx::log::lines()[0];
    }
  }
  flx::log::setEcho(true);
}

TEST(SoundFiles, TheLeastASoundDecodesToIsKnownFromItsHeader) {
  constexpr int RATE = 44100;
  constexpr int FRAME = 4;  // stereo 16-bit
  std::string id3 = std::string("ID3\x04\x00\x00", 6) + std::string("\x05\x00\x00\x00", 4);  // 5 << 21 bytes of tag
  struct Case {
    const char* what;
    std::string head;
    std::uint64_t fileSize;
    bool mp3;
    std::uint64_t least;
  };
  const Case cases[] = {
      {"CD-quality WAV", wavOf(44100, 2, 16, 4000), 4044, false, 4000},
      {"8 kHz mono 8-bit", wavOf(8000, 1, 8, 8000), 8044, false, 44100 * 4},
      {"data declared past the file counts what it holds", wav(0xFFFFFF00u, 4096), 4096 + 44, false, 4096},
      {"no WAV", "not a sound at all", 1'000'000'000, false, 0},
      // 40,000 bytes a second at 320 kbit/s: 4 MB is at least 100 s.
      {"an MP3 by its size", std::string("\xff\xfb\x90\x00", 4), 4'000'000, true, 100ull * RATE * FRAME},
      {"an MP3's ID3 tag is not sound", id3, (5u << 21) + 10 + 40'000, true, 1ull * RATE * FRAME},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(flx::platform::leastDecodedBytes(c.head, c.fileSize, c.mp3, RATE, FRAME), c.least);
  }
  EXPECT_EQ(flx::platform::overSoundBudget(flx::platform::MAX_SOUND_BYTES), "");
  EXPECT_EQ(flx::platform::overSoundBudget(flx::platform::MAX_SOUND_BYTES + 1),
            "it would decode to 17 MB, over the 16 MB a sound may take");
}

// The music track streams: it is read whole as a file (64 MB at most), not decoded whole, so its
// cut is told from the bytes its tag counts.
TEST(SoundFiles, AStreamedTuneCutShortOrTooLargeIsNamed) {
  const std::string menu = repoFile("assets/sounds/menu.mp3");
  ASSERT_GT(menu.size(), 100'000u);
  qhtest::TestGame tg;
  const std::string root = ::testing::TempDir() + "streamed_sounds/";
  std::filesystem::create_directories(root);
  {
    std::ofstream(root + "huge-tune.mp3", std::ios::binary) << menu.substr(0, 4096);
    std::filesystem::resize_file(root + "huge-tune.mp3", (std::uint64_t{64} << 20) + 1);
  }
  const struct {
    const char* file;
    std::string bytes;  // "" for the file written above
    std::string line;
    std::string ending;
  } cases[] = {
      {"tune.mp3", menu, "", ""},
      {"third-tune.mp3", menu.substr(0, menu.size() / 3), "sound: third-tune.mp3 is cut short (it decodes to ",
       " its header counts); playing what is there"},
      {"huge-tune.mp3", "", "sound: cannot read huge-tune.mp3 (a tune may be 64 MB a file)", ""},
  };
  flx::log::setEcho(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    if (!c.bytes.empty()) std::ofstream(root + c.file, std::ios::binary) << c.bytes;
    flx::log::clear();
    const auto sample = flx::platform::audio::load(root + c.file, c.file, true);
    flx::platform::audio::load(root + c.file, c.file, true);  // named once
    if (c.line.empty()) {
      EXPECT_GE(sample.id, 0);
      EXPECT_TRUE(flx::log::lines().empty()) << flx::log::lines().front();
    } else {
      ASSERT_EQ(flx::log::lines().size(), 1u);
      EXPECT_TRUE(flx::log::lines()[0].starts_with(c.line)) << flx::log::lines()[0];
      EXPECT_TRUE(flx::log::lines()[0].ends_with(c.ending)) << flx::log::lines()[0];
    }
  }
  flx::log::setEcho(true);
}

}  // namespace
