// SDL_mixer output: decoded samples by path, channels with a serial so a stale handle stops nothing.
#include "engine/platform/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AudioCapture.h"

namespace flx::platform::audio {
namespace {
constexpr int CHANNELS = 32;
constexpr int FREQUENCY = 44100;
bool opened = false;
bool startedSubsystem = false;
std::vector<Mix_Chunk*> chunks;
std::vector<double> lengths;
std::map<std::string, int> byPath;
int unloads = 0;
// Serial of the play on each channel; a handle is channel + CHANNELS * serial. A plain array:
// sounds still alive in the exit handlers (the music track) stop through it after every
// destructible static is gone.
std::array<int, CHANNELS> serials{};

int channelOf(int handle) {
  if (handle < 0) return -1;
  const int channel = handle % CHANNELS;
  return serials[static_cast<std::size_t>(channel)] == handle / CHANNELS ? channel : -1;
}
}  // namespace

bool open(bool captured) {
  if (opened) return true;
  if (captured) capture::prepareDriver();
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log::trace(std::string("sound: no audio device, playing silently (") + SDL_GetError() + ")");
      return false;
    }
    startedSubsystem = true;
  }
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(FREQUENCY, AUDIO_S16SYS, 2, BLOCK_SAMPLES) != 0) {
    log::trace(std::string("sound: cannot open the mixer, playing silently (") + Mix_GetError() + ")");
    return false;
  }
  Mix_AllocateChannels(CHANNELS);
  opened = true;
  if (captured) capture::begin();
  return true;
}

void close() {
  unloadAll();
  capture::end();
  if (opened) {
    Mix_CloseAudio();
    Mix_Quit();
    opened = false;
  }
  if (startedSubsystem) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedSubsystem = false;
  }
}

bool available() { return opened; }

Sample load(const std::string& fullPath, const std::string& nameForLog) {
  if (auto it = byPath.find(fullPath); it != byPath.end()) {
    const int id = it->second;
    return {id, id >= 0 ? lengths[static_cast<std::size_t>(id)] : 0};
  }
  if (!opened) {
    byPath[fullPath] = -1;
    return {};
  }
  Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
  if (!chunk) {
    log::trace("sound: cannot read " + (nameForLog.empty() ? fullPath : nameForLog) + " (" + Mix_GetError() + ")");
    byPath[fullPath] = -1;
    return {};
  }
  int freq = FREQUENCY;
  Uint16 format = AUDIO_S16SYS;
  int channels = 2;
  Mix_QuerySpec(&freq, &format, &channels);
  const int bytesPerFrame = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
  const double seconds = bytesPerFrame > 0 && freq > 0 ? static_cast<double>(chunk->alen) / bytesPerFrame / freq : 0;
  const int id = static_cast<int>(chunks.size());
  chunks.push_back(chunk);
  lengths.push_back(seconds);
  byPath[fullPath] = id;
  return {id, seconds};
}

int play(int sampleId, bool looped, double volume, double pan) {
  if (!opened || sampleId < 0 || sampleId >= static_cast<int>(chunks.size())) return -1;
  const int channel = Mix_PlayChannel(-1, chunks[static_cast<std::size_t>(sampleId)], looped ? -1 : 0);
  if (channel < 0 || channel >= CHANNELS) return -1;
  const int serial = ++serials[static_cast<std::size_t>(channel)];
  const int handle = channel + CHANNELS * serial;
  setVolume(handle, volume, pan);
  return handle;
}

void stop(int handle) {
  // After close() the mixer is gone; a sound freed later (in the exit handlers) has nothing to stop.
  if (!opened) return;
  const int channel = channelOf(handle);
  if (channel >= 0) {
    Mix_HaltChannel(channel);
    ++serials[static_cast<std::size_t>(channel)];
  }
}

void setVolume(int handle, double volume, double pan) {
  if (!opened) return;
  const int channel = channelOf(handle);
  if (channel < 0) return;
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_HEADROOM * MIX_MAX_VOLUME)));
  pan = std::clamp(pan, -1.0, 1.0);
  const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1.0 - pan)));
  const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1.0 + pan)));
  Mix_SetPanning(channel, left, right);
}

void pauseAll(bool paused) {
  if (!opened) return;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

int pausedChannels() { return opened ? Mix_Paused(-1) : 0; }

void unloadAll() {
  if (opened) Mix_HaltChannel(-1);
  for (Mix_Chunk* c : chunks) Mix_FreeChunk(c);
  chunks.clear();
  lengths.clear();
  byPath.clear();
  ++unloads;
}

int generation() { return unloads; }

}  // namespace flx::platform::audio
