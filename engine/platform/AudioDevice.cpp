// SDL_mixer output: decoded samples by path, channels with a serial so a stale handle stops nothing.
#include "engine/audio/AudioDevice.h"
#include "engine/platform/NativePath.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AudioCapture.h"
#include "engine/platform/Mp3Gapless.h"
#include "engine/platform/SoundFileCheck.h"

namespace flx::platform::audio {
namespace {
constexpr int CHANNELS = 32;
constexpr int FREQUENCY = 44100;
bool opened = false;
bool startedSubsystem = false;
// A device kept open by close() for the next open(): SDL's close waits for its mixing thread,
// which sleeps a block (23 ms) and then twice that for the device to drain; with nothing playing
// there is nothing to drain. Kept with the driver it was opened for (SDL's audio driver hint).
bool parked = false;
bool openedCaptured = false;
std::string parkedFor;
std::string driverHint() {
  const char* hint = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  return hint ? hint : "";
}
void closeDevice() {
  Mix_CloseAudio();
  Mix_Quit();
  if (startedSubsystem) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedSubsystem = false;
  }
  parked = false;
}
// A sample is a decoded chunk for channels, or a music file kept as its bytes and decoded while
// it plays (a tune's samples would be megabytes and the decode a large part of the start-up).
struct Streamed {
  std::vector<unsigned char> bytes;
  Mix_Music* music = nullptr;
};
std::vector<Mix_Chunk*> chunks;
std::vector<Streamed> streams;  // by sample id, empty where the sample is a chunk
std::vector<double> lengths;
std::map<std::string, int> byPath;
// The one music stream SDL_mixer plays at a time: a handle is MUSIC_HANDLE + its serial.
constexpr int MUSIC_HANDLE = 1 << 30;
int musicSerial = 0;
bool musicOn = false;
int unloads = 0;
// Serial of the play on each channel; a handle is channel + CHANNELS * serial. A plain array:
// sounds still alive in the exit handlers (the music track) stop through it after every
// destructible static is gone.
std::array<int, CHANNELS> serials{};

bool isMusic(int handle) { return handle >= MUSIC_HANDLE && musicOn && handle - MUSIC_HANDLE == musicSerial; }

// A tune is a few megabytes; anything past this is not one and is not read into memory.
constexpr Sint64 MAX_STREAM_BYTES = Sint64{64} << 20;

// The whole file, or an empty vector when it cannot be read (`tooLong` when it is over
// MAX_STREAM_BYTES).
std::vector<unsigned char> readAll(const std::string& path, bool& tooLong) {
  std::vector<unsigned char> bytes;
  tooLong = false;
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return bytes;
  const Sint64 size = SDL_RWsize(rw);
  tooLong = size > MAX_STREAM_BYTES;
  if (size > 0 && size <= MAX_STREAM_BYTES) {
    bytes.resize(static_cast<std::size_t>(size));
    if (SDL_RWread(rw, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
  }
  SDL_RWclose(rw);
  return bytes;
}

int channelOf(int handle) {
  if (handle < 0 || handle >= MUSIC_HANDLE) return -1;
  const int channel = handle % CHANNELS;
  return serials[static_cast<std::size_t>(channel)] == handle / CHANNELS ? channel : -1;
}
}  // namespace

bool open(bool captured) {
  if (opened) return true;
  if (captured) capture::prepareDriver();
  if (parked && !captured && driverHint() == parkedFor) {
    parked = false;
    opened = true;
    Mix_Resume(-1);
    Mix_ResumeMusic();
    return true;
  }
  if (parked) closeDevice();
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
  openedCaptured = captured;
  if (captured) capture::begin();
  return true;
}

void close() {
  // Everything stops here: nothing plays from now on.
  unloadAll();
  capture::end();
  if (!opened) return;
  opened = false;
  // A captured device has its own driver, which mixes as fast as it can when not held by the
  // frames: it really closes.
  if (openedCaptured) {
    closeDevice();
    return;
  }
  parked = true;
  parkedFor = driverHint();
}

bool keptOpen() { return parked; }


namespace {
// An MP3 keeps exactly its encoded samples, whichever decoder SDL_mixer was built with: the same
// sound then lasts the same number of frames on every platform.
void cutToEncodedSamples(Mix_Chunk* chunk, const std::optional<Mp3Gapless>& tag, int freq, int bytesPerFrame) {
  if (bytesPerFrame <= 0 || !tag) return;
  const auto bpf = static_cast<std::size_t>(bytesPerFrame);
  const auto cut = gaplessCut(*tag, chunk->alen / bpf, freq);
  if (!cut) return;
  std::memmove(chunk->abuf, chunk->abuf + cut->skip * bpf, cut->keep * bpf);
  chunk->alen = static_cast<Uint32>(cut->keep * bpf);
}

bool isMp3(const std::string& path) { return path.size() >= 4 && path.compare(path.size() - 4, 4, ".mp3") == 0; }

// A file that says more than it holds (cut short by a copy, a download, an editor) still plays
// what it holds; the log says so once, naming it.
void reportCutShort(const std::string& name, const std::string& problem) {
  if (!problem.empty()) log::trace("sound: " + name + " is cut short (" + problem + "); playing what is there");
}

// The first bytes of a sound file (where its headers and tags are) and the file's size.
constexpr std::size_t HEAD_BYTES = 64 * 1024;
}  // namespace

Sample load(const std::string& fullPath, const std::string& nameForLog, bool streamed) {
  const std::string key = (streamed ? "stream:" : "chunk:") + fullPath;
  if (auto it = byPath.find(key); it != byPath.end()) {
    const int id = it->second;
    return {id, id >= 0 ? lengths[static_cast<std::size_t>(id)] : 0};
  }
  if (!opened) {
    byPath[key] = -1;
    return {};
  }
  const std::string name = nameForLog.empty() ? fullPath : nameForLog;
  if (streamed) {
    Streamed s;
    bool tooLong = false;
    s.bytes = readAll(fullPath, tooLong);
    // The stream reads the bytes in place; they stay put because the vector is never resized.
    if (!s.bytes.empty()) s.music = Mix_LoadMUS_RW(SDL_RWFromConstMem(s.bytes.data(), static_cast<int>(s.bytes.size())), 1);
    if (!s.music) {
      log::trace("sound: cannot read " + name + " (" +
                 (s.bytes.empty() ? (tooLong ? "a tune may be " + std::to_string(MAX_STREAM_BYTES >> 20) + " MB a file"
                                             : std::string("unreadable"))
                                  : Mix_GetError()) +
                 ")");
      byPath[key] = -1;
      return {};
    }
    if (isMp3(fullPath)) {
      const std::string_view head(reinterpret_cast<const char*>(s.bytes.data()), std::min(s.bytes.size(), HEAD_BYTES));
      if (const std::optional<Mp3Gapless> tag = readMp3Gapless(head)) reportCutShort(name, mp3StreamShortfall(*tag, s.bytes.size()));
    }
    double seconds = 0;
#if SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
    seconds = std::max(0.0, Mix_MusicDuration(s.music));
#endif
    const int id = static_cast<int>(chunks.size());
    chunks.push_back(nullptr);
    streams.resize(chunks.size());
    streams.back() = std::move(s);
    lengths.push_back(seconds);
    byPath[key] = id;
    return {id, seconds};
  }
  int freq = FREQUENCY;
  Uint16 format = AUDIO_S16SYS;
  int channels = 2;
  Mix_QuerySpec(&freq, &format, &channels);
  const int bytesPerFrame = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
  std::string head;
  std::uint64_t fileSize = 0;
  std::string tooLarge;
  Mix_Chunk* chunk = nullptr;
  if (SDL_RWops* rw = SDL_RWFromFile(fullPath.c_str(), "rb")) {
    fileSize = static_cast<std::uint64_t>(std::max<Sint64>(0, SDL_RWsize(rw)));
    head.resize(static_cast<std::size_t>(std::min<std::uint64_t>(HEAD_BYTES, fileSize)));
    if (!head.empty() && SDL_RWread(rw, head.data(), 1, head.size()) != head.size()) head.clear();
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    // A sound is decoded whole into memory: one that would not fit its budget is refused before
    // the decoder is asked for gigabytes.
    tooLarge = overSoundBudget(leastDecodedBytes(head, fileSize, isMp3(fullPath), freq, bytesPerFrame));
    // The source stays ours and is closed here: on some failed loads SDL_mixer does not close
    // a source it was told to, and the RWops was lost.
    if (tooLarge.empty()) chunk = Mix_LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
  }
  // What the header did not tell (another format, a header that lies low) is held to the same
  // budget once decoded.
  if (chunk && tooLarge.empty()) {
    tooLarge = overSoundBudget(chunk->alen);
    if (!tooLarge.empty()) {
      Mix_FreeChunk(chunk);
      chunk = nullptr;
    }
  }
  if (!chunk) {
    log::trace("sound: cannot read " + name + " (" + (tooLarge.empty() ? std::string(Mix_GetError()) : tooLarge) + ")");
    byPath[key] = -1;
    return {};
  }
  const std::optional<Mp3Gapless> tag = isMp3(fullPath) ? readMp3Gapless(head) : std::nullopt;
  if (tag && bytesPerFrame > 0) {
    reportCutShort(name, mp3Shortfall(*tag, chunk->alen / static_cast<std::size_t>(bytesPerFrame), freq));
  } else {
    reportCutShort(name, wavDataProblem(head, fileSize));
  }
  cutToEncodedSamples(chunk, tag, freq, bytesPerFrame);
  const double seconds = bytesPerFrame > 0 && freq > 0 ? static_cast<double>(chunk->alen) / bytesPerFrame / freq : 0;
  const int id = static_cast<int>(chunks.size());
  chunks.push_back(chunk);
  streams.resize(chunks.size());
  lengths.push_back(seconds);
  byPath[key] = id;
  return {id, seconds};
}

int play(int sampleId, bool looped, double volume, double pan) {
  if (!opened || sampleId < 0 || sampleId >= static_cast<int>(chunks.size())) return -1;
  if (Mix_Music* music = streams[static_cast<std::size_t>(sampleId)].music) {
    if (Mix_PlayMusic(music, looped ? -1 : 1) != 0) return -1;
    musicOn = true;
    musicSerial = (musicSerial + 1) & 0xFFFFFF;
    const int handle = MUSIC_HANDLE + musicSerial;
    setVolume(handle, volume, pan);
    return handle;
  }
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
  if (isMusic(handle)) {
    Mix_HaltMusic();
    musicOn = false;
    return;
  }
  const int channel = channelOf(handle);
  if (channel >= 0) {
    Mix_HaltChannel(channel);
    ++serials[static_cast<std::size_t>(channel)];
  }
}

void setVolume(int handle, double volume, double pan) {
  if (!opened) return;
  if (isMusic(handle)) {
    // A stream has no pan of its own: music is never placed in the world. It keeps the same
    // headroom as the channels.
    Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_HEADROOM * MIX_MAX_VOLUME)));
    return;
  }
  const int channel = channelOf(handle);
  if (channel < 0) return;
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_HEADROOM * MIX_MAX_VOLUME)));
  pan = std::clamp(pan, -1.0, 1.0);
  const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1.0 - pan)));
  const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1.0 + pan)));
  Mix_SetPanning(channel, left, right);
}

bool musicPlaying() { return opened && musicOn && Mix_PlayingMusic() != 0; }

void pauseAll(bool paused) {
  if (!opened) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

// The music stream counts as one channel.
int pausedChannels() { return opened ? Mix_Paused(-1) + (musicOn && Mix_PausedMusic() != 0 ? 1 : 0) : 0; }

void unloadAll() {
  if (opened) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  musicOn = false;
  for (Mix_Chunk* c : chunks) {
    if (c) Mix_FreeChunk(c);
  }
  for (Streamed& s : streams) {
    if (s.music) Mix_FreeMusic(s.music);
  }
  chunks.clear();
  streams.clear();
  lengths.clear();
  byPath.clear();
  ++unloads;
}

int generation() { return unloads; }

}  // namespace flx::platform::audio
