// The audio output over SDL_mixer. Timing never comes from here: sounds keep their own frame clock,
// so a run is the same with or without a sound card.
#pragma once

#include <string>

namespace flx::platform::audio {

// Opens the mixer (SDL's dummy driver when headless). On failure: a trace line, and every call
// below still works silently.
bool open();
void close();
bool available();

struct Sample {
  int id = -1;           // -1: could not be read
  double seconds = 0;    // length when decoded (0 when unknown)
};
// Decodes a WAV or MP3 file (full path) once; later calls return the cached sample. A failure is
// traced once per path.
Sample load(const std::string& fullPath, const std::string& nameForLog = {});
// Starts a sample; returns a channel (or -1 when silent). volume 0..1, pan -1..1.
int play(int sampleId, bool looped, double volume, double pan);
void stop(int channel);
void setVolume(int channel, double volume, double pan);
// Pauses or resumes every channel (the window went away or came back). Sounds started while
// paused play at once.
void pauseAll(bool paused);
// Channels paused now.
int pausedChannels();
// Frees every decoded sample (shutdown).
void unloadAll();

}  // namespace flx::platform::audio
