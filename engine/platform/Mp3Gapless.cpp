#include "engine/platform/Mp3Gapless.h"

#include <cstdint>

namespace flx::platform {
namespace {
// Every MP3 decoder's synthesis filter delays its output by this many samples.
constexpr std::size_t DECODER_DELAY = 529;

std::uint32_t bigEndian(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}
unsigned byteAt(std::string_view b, std::size_t at) { return static_cast<unsigned char>(b[at]); }
}  // namespace

std::optional<Mp3Gapless> readMp3Gapless(std::string_view b) {
  std::size_t at = 0;
  if (b.size() >= 10 && b.substr(0, 3) == "ID3") {  // an ID3v2 tag first: its size is sync-safe
    at = 10 + (byteAt(b, 6) << 21 | byteAt(b, 7) << 14 | byteAt(b, 8) << 7 | byteAt(b, 9));
    if (byteAt(b, 5) & 0x10) at += 10;
  }
  if (at + 4 > b.size()) return std::nullopt;
  const std::uint32_t header = bigEndian(b, at);
  if ((header >> 21) != 0x7FF) return std::nullopt;  // no frame sync
  const unsigned version = (header >> 19) & 3;       // 3: MPEG 1, 2: MPEG 2, 0: MPEG 2.5
  const unsigned layer = (header >> 17) & 3;         // 1: layer III
  const unsigned rateIndex = (header >> 10) & 3;
  const bool mono = ((header >> 6) & 3) == 3;
  if (version == 1 || layer != 1 || rateIndex == 3) return std::nullopt;
  static constexpr int RATES[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
  Mp3Gapless tag;
  tag.rate = RATES[version][rateIndex];
  tag.samplesPerFrame = version == 3 ? 1152 : 576;
  const std::size_t sideInfo = version == 3 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  std::size_t p = at + 4 + sideInfo;
  if (p + 8 > b.size() || (b.substr(p, 4) != "Info" && b.substr(p, 4) != "Xing")) return std::nullopt;
  const std::uint32_t flags = bigEndian(b, p + 4);
  p += 8;
  if (!(flags & 1)) return std::nullopt;  // no frame count
  tag.frames = bigEndian(b, p);
  p += 4;
  tag.firstFrame = at;
  if (flags & 2) {
    tag.streamBytes = bigEndian(b, p);  // byte count
    p += 4;
  }
  if (flags & 4) p += 100;  // seek table
  if (flags & 8) p += 4;    // quality
  // The LAME extension: 9 bytes of encoder name, 12 of settings, then delay and padding in 12 bits each.
  if (p + 24 > b.size()) return std::nullopt;
  // Only an encoder that writes the extension says what the bytes there mean; after a bare
  // Xing frame they are the first audio data, and a "delay" read from them would cut real sound.
  const std::string_view encoder = b.substr(p, 4);
  if (encoder != "LAME" && encoder != "Lavc" && encoder != "Lavf") return std::nullopt;
  const unsigned d0 = byteAt(b, p + 21), d1 = byteAt(b, p + 22), d2 = byteAt(b, p + 23);
  tag.delay = static_cast<int>(d0 << 4 | d1 >> 4);
  tag.padding = static_cast<int>((d1 & 0xF) << 8 | d2);
  if (tag.frames * tag.samplesPerFrame < static_cast<std::size_t>(tag.delay + tag.padding)) return std::nullopt;
  return tag;
}

std::optional<SampleCut> gaplessCut(const Mp3Gapless& tag, std::size_t decoded, int outRate) {
  if (outRate != tag.rate || tag.rate <= 0) return std::nullopt;  // resampled: frame counts do not carry over
  const std::size_t encoded = tag.encodedSamples();
  if (decoded == encoded) return std::nullopt;
  const std::size_t audio = tag.frames * tag.samplesPerFrame;
  std::size_t tagFrame;
  if (decoded == audio) {
    tagFrame = 0;
  } else if (decoded == audio + tag.samplesPerFrame) {
    tagFrame = tag.samplesPerFrame;  // the tag frame came out as a frame of silence
  } else {
    return std::nullopt;
  }
  const std::size_t skip = tagFrame + static_cast<std::size_t>(tag.delay) + DECODER_DELAY;
  if (skip + encoded > decoded) return std::nullopt;
  return SampleCut{skip, encoded};
}

}  // namespace flx::platform
