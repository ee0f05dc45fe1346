// RIFF/WAVE with one "fmt " and one "data" chunk, little-endian whatever the machine.
#include "WavFile.h"

#include <algorithm>
#include <cstdlib>

#include "engine/platform/Files.h"

namespace {

void put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
// Low half first, so 44100 (0xAC44) becomes the bytes 44 AC 00 00.
void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
// Builds the value from its last byte down. The unsigned char cast keeps bytes above 0x7F from
// sign-extending. The caller must have checked that the bytes are there.
std::uint32_t get(const std::string& in, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
  return v;
}

}  // namespace

// One second of 44100 Hz stereo is 88200 samples: 176400 data bytes, a RIFF size of 176436 and a
// block of 4 bytes.
bool WavFile::save(const std::string& path) const {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, static_cast<std::uint32_t>(channels));
  put32(out, static_cast<std::uint32_t>(rate));
  put32(out, static_cast<std::uint32_t>(rate) * blockAlign);
  put16(out, blockAlign);
  put16(out, 16);
  out += "data";
  put32(out, dataBytes);
  for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
  std::string why;
  return flx::files::write(path, out, why);
}

std::optional<WavFile> WavFile::load(const std::string& path) {
  std::string why;
  const std::string in = flx::files::read(path, why).value_or(std::string());
  if (in.size() < 12 || in.compare(0, 4, "RIFF") != 0 || in.compare(8, 4, "WAVE") != 0) return std::nullopt;
  WavFile wav;
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= in.size();) {
    const std::string id = in.substr(at, 4);
    const std::size_t size = get(in, at + 4, 4);
    const std::size_t body = at + 8;
    // body is at most in.size() here, so the subtraction cannot wrap.
    if (size > in.size() - body) return std::nullopt;
    if (id == "fmt ") {
      // The size test comes first, because the fields read reach 16 bytes into the chunk.
      if (size < 16 || get(in, body, 2) != 1 || get(in, body + 14, 2) != 16) return std::nullopt;
      wav.channels = static_cast<int>(get(in, body + 2, 2));
      wav.rate = static_cast<int>(get(in, body + 4, 4));
      haveFormat = wav.channels > 0;
    } else if (id == "data") {
      if (!haveFormat) return std::nullopt;
      // An odd last byte is dropped.
      wav.samples.resize(size / 2);
      for (std::size_t i = 0; i < wav.samples.size(); ++i) {
        wav.samples[i] = static_cast<std::int16_t>(get(in, body + 2 * i, 2));
      }
      return wav;
    }
    // Chunks start on even offsets: a 5-byte body at 20 puts the next header at 26.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

int WavFile::peak() const {
  int p = 0;
  // Widened to int first, so -32768 gives 32768.
  for (std::int16_t s : samples) p = std::max(p, std::abs(static_cast<int>(s)));
  return p;
}

double WavFile::seconds() const {
  // Dividing by channels counts a stereo pair once: 176400 samples at 44100 Hz last 2 seconds.
  return rate > 0 && channels > 0 ? static_cast<double>(samples.size()) / channels / rate : 0;
}
