// Sound files held to what their headers say.
#include "engine/platform/SoundFileCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "engine/gfx/ImageFile.h"

namespace flx::platform {
namespace {
std::uint32_t littleEndian(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint32_t littleEndian16(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}

// Sample frames of `frames` at `rate` resampled to `outRate`, in bytes of the mixer's format.
std::uint64_t resampled(std::uint64_t frames, std::uint64_t rate, int outRate, int outBytesPerFrame) {
  if (rate == 0 || outRate <= 0 || outBytesPerFrame <= 0) return 0;
  const long double out = static_cast<long double>(frames) * outRate / rate * outBytesPerFrame;
  return out >= 1.8e19L ? UINT64_MAX : static_cast<std::uint64_t>(out);
}

std::string seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", s);
  return text;
}
}  // namespace

std::string wavDataProblem(std::string_view head, std::uint64_t fileSize) {
  if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE") return {};
  // Chunks follow the RIFF header: id, little-endian size, data padded to an even length.
  std::uint64_t at = 12;
  while (at + 8 <= head.size()) {
    const std::uint64_t size = littleEndian(head, static_cast<std::size_t>(at + 4));
    if (head.substr(static_cast<std::size_t>(at), 4) == "data") {
      const std::uint64_t held = fileSize > at + 8 ? fileSize - (at + 8) : 0;
      if (size <= held) return {};
      if (held == 0) return "its data declares " + std::to_string(size) + " bytes and the file ends after its header";
      return "its data declares " + std::to_string(size) + " bytes, the file holds " + std::to_string(held);
    }
    at += 8 + size + (size & 1);
  }
  return {};
}

std::uint64_t leastDecodedBytes(std::string_view head, std::uint64_t fileSize, bool mp3, int outRate,
                                int outBytesPerFrame) {
  if (mp3) {
    // 320 kbit/s is the most any MP3 frame carries: a file can decode to no less than its size
    // at that rate, whatever its tag claims (a tag copied from a shorter file counts too few).
    constexpr std::uint64_t MOST_BYTES_A_SECOND = 320000 / 8;
    // An ID3 tag at the start (cover pictures and all) is no sound.
    std::uint64_t audioBytes = fileSize;
    if (head.size() >= 10 && head.substr(0, 3) == "ID3") {
      std::uint64_t tagBytes = 10;
      for (std::size_t i = 6; i < 10; ++i) tagBytes += std::uint64_t(static_cast<unsigned char>(head[i]) & 0x7F) << (7 * (9 - i));
      audioBytes = fileSize > tagBytes ? fileSize - tagBytes : 0;
    }
    const std::uint64_t bySize = resampled(audioBytes, MOST_BYTES_A_SECOND, outRate, outBytesPerFrame);
    std::uint64_t byTag = 0;
    if (const std::optional<Mp3Gapless> tag = readMp3Gapless(head); tag && tag->rate > 0 &&
                                                                       tag->frames * tag->samplesPerFrame >=
                                                                           static_cast<std::size_t>(tag->delay + tag->padding)) {
      byTag = resampled(tag->encodedSamples(), static_cast<std::uint64_t>(tag->rate), outRate, outBytesPerFrame);
    }
    return std::max(bySize, byTag);
  }
  if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE") return 0;
  std::uint64_t rate = 0;
  std::uint64_t frameBytes = 0;
  std::uint64_t at = 12;
  while (at + 8 <= head.size()) {
    const std::uint64_t size = littleEndian(head, static_cast<std::size_t>(at + 4));
    const std::string_view id = head.substr(static_cast<std::size_t>(at), 4);
    if (id == "fmt " && size >= 16 && at + 8 + 16 <= head.size()) {
      const auto base = static_cast<std::size_t>(at + 8);
      rate = littleEndian(head, base + 4);
      frameBytes = littleEndian16(head, base + 12);  // the block align: bytes of one sample frame
    } else if (id == "data") {
      if (rate == 0 || frameBytes == 0) return 0;
      const std::uint64_t held = fileSize > at + 8 ? fileSize - (at + 8) : 0;
      return resampled(std::min(size, held) / frameBytes, rate, outRate, outBytesPerFrame);
    }
    at += 8 + size + (size & 1);
  }
  return 0;
}

std::string overSoundBudget(std::uint64_t decodedBytes) {
  if (decodedBytes <= MAX_SOUND_BYTES) return {};
  return "it would decode to " + megabytes(decodedBytes) + ", over the " + megabytes(MAX_SOUND_BYTES) +
         " a sound may take";
}

std::string mp3Shortfall(const Mp3Gapless& tag, std::size_t decoded, int outRate) {
  if (tag.rate <= 0 || outRate <= 0 || tag.samplesPerFrame == 0) return {};
  // What the encoder put in; a decoder that honours the tag gives exactly that, one that does
  // not gives whole frames, more.
  const double expected = static_cast<double>(tag.encodedSamples()) / tag.rate;
  const double got = static_cast<double>(decoded) / outRate;
  // One frame of slack: decoders differ in what they make of the first and the last frame.
  if (got + static_cast<double>(tag.samplesPerFrame) / tag.rate >= expected) return {};
  return "it decodes to " + seconds(got) + " of the " + seconds(expected) + " its header counts";
}

std::string mp3StreamShortfall(const Mp3Gapless& tag, std::uint64_t fileSize) {
  if (tag.streamBytes == 0 || tag.rate <= 0) return {};
  const std::uint64_t held = fileSize > tag.firstFrame ? fileSize - tag.firstFrame : 0;
  // An encoder's count is exact; a percent of slack for one that counts its own tag otherwise.
  if (held * 100 >= tag.streamBytes * 99) return {};
  const auto samples = static_cast<std::size_t>(static_cast<long double>(tag.encodedSamples()) * held / tag.streamBytes);
  return mp3Shortfall(tag, samples, tag.rate);
}

}  // namespace flx::platform
