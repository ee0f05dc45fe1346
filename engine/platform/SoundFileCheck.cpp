// Sound files held to what their headers say.
#include "engine/platform/SoundFileCheck.h"

#include <cstdio>

namespace flx::platform {
namespace {
std::uint32_t littleEndian(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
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

}  // namespace flx::platform
