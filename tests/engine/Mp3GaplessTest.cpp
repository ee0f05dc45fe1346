// Reading an MP3's encoder delay and padding, and cutting a decoder's output down to the encoded
// samples, so a sound lasts the same on every platform.
#include "engine/platform/Mp3Gapless.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/TestGame.h"

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Mp3Gapless, ReadsTheTagOfTheMenuTune) {
  const std::string bytes = readAll(qhtest::repoRoot() + "/assets/sounds/menu.mp3");
  const auto tag = flx::platform::readMp3Gapless(bytes);
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->rate, 44100);
  EXPECT_EQ(tag->samplesPerFrame, 1152u);
  EXPECT_EQ(tag->frames, 2298u);
  EXPECT_EQ(tag->delay, 576);
  EXPECT_EQ(tag->padding, 720);
  EXPECT_EQ(tag->encodedSamples(), 60u * 44100u);  // the loop is exactly a minute

  // Anything that is not a tagged MP3, or is cut short before the numbers, has no tag.
  const std::string broken[] = {"", "ID3", "RIFF....WAVEfmt ", bytes.substr(0, 40), bytes.substr(0, 60),
                                std::string(200, '\xff')};
  for (const std::string& b : broken) EXPECT_FALSE(flx::platform::readMp3Gapless(b)) << b.size() << " bytes";
}

TEST(Mp3Gapless, CutsWholeFrameDecodingsToTheEncodedSamples) {
  flx::platform::Mp3Gapless tag;
  tag.frames = 10;
  tag.samplesPerFrame = 1152;
  tag.delay = 576;
  tag.padding = 900;
  tag.rate = 44100;
  const std::size_t encoded = 10 * 1152 - 576 - 900;
  struct Case {
    const char* what;
    std::size_t decoded;
    int rate;
    bool cut;
    std::size_t skip;
  };
  const Case cases[] = {
      {"tag frame decoded as silence", 11 * 1152, 44100, true, 1152 + 576 + 529},
      {"tag frame skipped, delay kept", 10 * 1152, 44100, true, 576 + 529},
      {"already the encoded samples", encoded, 44100, false, 0},
      {"some other count", 10 * 1152 + 7, 44100, false, 0},
      {"resampled output", 11 * 1152, 48000, false, 0},
  };
  for (const Case& c : cases) {
    const auto cut = flx::platform::gaplessCut(tag, c.decoded, c.rate);
    ASSERT_EQ(cut.has_value(), c.cut) << c.what;
    if (cut) {
      EXPECT_EQ(cut->skip, c.skip) << c.what;
      EXPECT_EQ(cut->keep, encoded) << c.what;
      EXPECT_LE(cut->skip + cut->keep, c.decoded) << c.what;
    }
  }
}

}  // namespace
