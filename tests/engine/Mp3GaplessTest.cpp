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

// The first frame of a 44.1 kHz stereo MPEG-1 layer III file as encoders write it: the header,
// 32 bytes of side information, the Xing/Info fields with a frame count of 10, then what follows
// them (an encoder's extension, or for a bare Xing frame the bytes that happen to come next).
std::string firstFrame(const std::string& kind, const std::string& after) {
  std::string b = "\xFF\xFB\x90\x64" + std::string(32, '\0') + kind;
  b += std::string("\0\0\0\x01", 4);   // flags: the frame count only
  b += std::string("\0\0\0\x0A", 4);   // 10 frames
  b += after;
  b.resize(417, '\0');
  return b;
}

// The extension's 24 bytes: the encoder's 9-byte name, 12 bytes of settings, delay 576 and
// padding 900 in 12 bits each.
std::string extension(const std::string& encoder) {
  std::string e = encoder;
  e.resize(21, '\0');
  return e + "\x24\x03\x84";
}

// Without a tag the loader cuts nothing: the file plays whole.
TEST(Mp3Gapless, TrimsOnlyWhereAnEncoderSignedTheTag) {
  struct Case {
    const char* what;
    std::string bytes;
    bool trimmed;
  };
  const Case cases[] = {
      {"LAME", firstFrame("Info", extension("LAME3.100")), true},
      {"FFmpeg's codec", firstFrame("Info", extension("Lavc60.31")), true},
      {"FFmpeg's muxer", firstFrame("Xing", extension("Lavf59.27")), true},
      {"a bare Xing frame: what follows is audio", firstFrame("Xing", "\x21\x7F\x4E\xC2\x10\x00\x9A\x33" + std::string(13, '\x55') + "\x1C\xB0\xFB"), false},
      {"a bare Xing frame followed by silence", firstFrame("Xing", std::string(24, '\0')), false},
      {"another encoder's name", firstFrame("Info", extension("GOGO1.02")), false},
      {"lower-case look-alike", firstFrame("Info", extension("lame3.100")), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto tag = flx::platform::readMp3Gapless(c.bytes);
    EXPECT_EQ(tag.has_value(), c.trimmed);
    if (tag && c.trimmed) {
      EXPECT_EQ(tag->frames, 10u);
      EXPECT_EQ(tag->delay, 576);
      EXPECT_EQ(tag->padding, 900);
    }
  }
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
