// 16-bit PCM WAV files: what --audio-out writes, and the reading back the tests measure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct WavFile final {
  int rate = 44100;
  int channels = 2;
  std::vector<std::int16_t> samples;  // interleaved

  bool save(const std::string& path) const;
  // nullopt for anything but a 16-bit PCM file (or one cut short).
  static std::optional<WavFile> load(const std::string& path);
  // The largest sample magnitude, 0..32768 (32767 and up is full scale).
  int peak() const;
  double seconds() const;
};
