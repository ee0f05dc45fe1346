// Paced capture of the mixer's output: the audio thread mixes a block only when a frame lets it.
#include "engine/platform/AudioCapture.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/audio/AudioDevice.h"

namespace flx::platform::audio {
namespace {

// The most open devices SDL keeps; device ids run from 1.
constexpr SDL_AudioDeviceID MAX_DEVICE_ID = 16;
// Far longer than one block takes to mix; past it the audio thread is taken for gone.
constexpr Uint32 MIX_TIMEOUT_MS = 5000;

struct Capture {
  SDL_AudioDeviceID device = 0;
  SDL_sem* mixed = nullptr;
  std::vector<std::int16_t> block;  // filled by the audio thread while the main thread waits
  std::uint64_t frames = 0;         // frames captured
  std::uint64_t blocks = 0;         // blocks mixed
  bool active = false;
  bool warned = false;
};
Capture cap;
// The audio log's level while the disk driver opens, to put back afterwards.
bool logQuieted = false;
SDL_LogPriority audioLogPriority = SDL_LOG_PRIORITY_ERROR;

void restoreLog() {
  if (logQuieted) SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, audioLogPriority);
  logQuieted = false;
}

// On the audio thread, with the device locked, after every channel and the music are mixed:
// keeps the block and pauses the device, so the next block waits for the next frame.
void SDLCALL keepBlock(void* /*unused*/, Uint8* stream, int len) {
  cap.block.resize(static_cast<std::size_t>(len) / sizeof(std::int16_t));
  std::memcpy(cap.block.data(), stream, cap.block.size() * sizeof(std::int16_t));
  SDL_PauseAudioDevice(cap.device, 1);
  SDL_SemPost(cap.mixed);
}

// The mixer's device: the one output that is playing (the mixer starts it when it opens, and a
// capture opens no other).
SDL_AudioDeviceID mixerDevice() {
  for (SDL_AudioDeviceID id = 1; id <= MAX_DEVICE_ID; ++id) {
    if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) return id;
  }
  return 0;
}

void fail(const std::string& why) {
  log::trace("sound: the capture stopped (" + why + ")");
  capture::end();
}

// The main thread holds the device lock between blocks, so the audio thread waits on it rather
// than spinning; here it is let go for exactly one block.
bool mixBlock(std::vector<std::int16_t>& out) {
  SDL_PauseAudioDevice(cap.device, 0);
  SDL_UnlockAudioDevice(cap.device);
  const int waited = SDL_SemWaitTimeout(cap.mixed, MIX_TIMEOUT_MS);
  SDL_LockAudioDevice(cap.device);
  if (waited != 0) {
    SDL_PauseAudioDevice(cap.device, 1);
    fail("the mixer did not answer");
    return false;
  }
  out.insert(out.end(), cap.block.begin(), cap.block.end());
  ++cap.blocks;
  return true;
}

}  // namespace

bool capturing() { return cap.active; }

bool mixFrame(std::vector<std::int16_t>& out) {
  if (!cap.active) {
    if (!cap.warned) log::trace("sound: no capture, the mixer was not opened for one");
    cap.warned = true;
    return false;
  }
  ++cap.frames;
  // Every block a sound card would have asked for before the next frame starts: block k is due
  // at k * BLOCK_SAMPLES / RATE seconds, frame n + 1 starts at n / 60.
  while (cap.blocks * BLOCK_SAMPLES * 60 < cap.frames * CAPTURE_RATE) {
    if (!mixBlock(out)) return false;
  }
  return true;
}

namespace capture {

void prepareDriver() {
  // Above the environment (the test command names the dummy driver, which cannot be paced).
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
  // No wait between blocks: the lock paces it.
#ifdef _WIN32
  // On Windows SDL's getenv answers every call from one shared buffer, and the disk driver reads
  // the delay after the file name, so the name it opens is the delay's text: both are "NUL",
  // which opens nothing and reads as a delay of 0.
  SDL_setenv("SDL_DISKAUDIOFILE", "NUL", 1);
  SDL_setenv("SDL_DISKAUDIODELAY", "NUL", 1);
#else
  SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
#endif
  // The driver announces itself on the error stream as it opens; that is expected here.
  if (!logQuieted) audioLogPriority = SDL_LogGetPriority(SDL_LOG_CATEGORY_AUDIO);
  logQuieted = true;
  SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, static_cast<SDL_LogPriority>(SDL_NUM_LOG_PRIORITIES));
}

bool begin() {
  restoreLog();
  cap = Capture{};
  const char* driver = SDL_GetCurrentAudioDriver();
  int freq = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  if (driver == nullptr || std::strcmp(driver, "disk") != 0 || freq != CAPTURE_RATE ||
      format != AUDIO_S16SYS || channels != CAPTURE_CHANNELS) {
    log::trace(std::string("sound: cannot capture on the ") + (driver ? driver : "missing") +
               " audio driver at " + std::to_string(freq) + " Hz, " + std::to_string(channels) + " channels");
    return false;
  }
  cap.device = mixerDevice();
  cap.mixed = SDL_CreateSemaphore(0);
  if (cap.device == 0 || cap.mixed == nullptr) {
    log::trace("sound: cannot capture, the mixer's device was not found");
    end();
    return false;
  }
  SDL_LockAudioDevice(cap.device);
  SDL_PauseAudioDevice(cap.device, 1);
  Mix_SetPostMix(keepBlock, nullptr);
  cap.active = true;
  return true;
}

void end() {
  restoreLog();
  if (cap.active) {
    Mix_SetPostMix(nullptr, nullptr);
    // Let go, paused: closing the device waits for its thread, which needs the lock.
    SDL_UnlockAudioDevice(cap.device);
    cap.active = false;
  }
  if (cap.mixed != nullptr) SDL_DestroySemaphore(cap.mixed);
  cap.mixed = nullptr;
  cap.device = 0;
}

}  // namespace capture
}  // namespace flx::platform::audio
