// The mixed output, taken in step with the frames instead of played (the runner's --audio-out).
//
// The mixer runs on SDL's disk driver with its file discarded, and the device is held between
// frames: after each frame it mixes exactly the blocks a sound card would have asked for by the
// time the next frame starts (blocks of the game's own size, so sounds started in neighbouring
// frames can land in one block just as they do when played). A run that goes faster or slower
// than real time is heard the same.
#pragma once

#include <cstdint>
#include <vector>

namespace flx::platform::audio {

constexpr int CAPTURE_RATE = 44100;   // samples a second
constexpr int CAPTURE_CHANNELS = 2;   // interleaved left, right

// Whether the mixer was opened for capture (Config::captureAudio) and is still answering.
bool capturing();
// After a frame: appends what the mixer made for it (16-bit, interleaved) to `out`. False, with a
// trace line the first time, when there is no capture.
bool mixFrame(std::vector<std::int16_t>& out);

// AudioDevice calls these around opening and closing the mixer.
namespace capture {
void prepareDriver();      // before the audio subsystem starts
bool begin();              // after the mixer is open
void end();                // before it closes
}  // namespace capture

}  // namespace flx::platform::audio
