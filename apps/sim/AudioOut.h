// --audio-out: the mixed sound of the run, taken frame by frame and written as a WAV file.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "WavFile.h"

class AudioOut final {
 public:
  explicit AudioOut(std::string path) : path_(std::move(path)) {}
  // After each frame.
  void frame();
  // Writes the file; false, with a line on `error`, when the mixer could not be captured or the
  // file could not be written.
  bool finish(std::string& error);
  // Everything captured so far, interleaved.
  const std::vector<std::int16_t>& samples() const { return wav_.samples; }

 private:
  std::string path_;
  WavFile wav_;
  bool captured_ = true;
};
