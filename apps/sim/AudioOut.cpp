// The runner's sound capture: the engine mixes in step with the frames, this keeps the blocks.
#include "AudioOut.h"

#include "engine/platform/AudioCapture.h"

void AudioOut::frame() {
  if (captured_) captured_ = flx::platform::audio::mixFrame(wav_.samples);
}

bool AudioOut::finish(std::string& error) {
  wav_.rate = flx::platform::audio::CAPTURE_RATE;
  wav_.channels = flx::platform::audio::CAPTURE_CHANNELS;
  if (!captured_) {
    error = "no sound captured for " + path_ + " (see the log)";
    return false;
  }
  if (!wav_.save(path_)) {
    error = "cannot write " + path_;
    return false;
  }
  return true;
}
