// The audio output: what sounds need of the platform, which defines it over SDL_mixer
// (engine/platform/AudioDevice.cpp). Timing never comes from here: sounds keep their own frame
// clock, so a run is the same with or without a sound card.
#pragma once

#include <string>

namespace flx::platform::audio {

// Samples the mixer makes at a time (about 23 ms at 44.1 kHz).
constexpr int BLOCK_SAMPLES = 1024;
// Every channel plays at 0.4 of its volume (-8 dB): each effect is made loud on its own, and a
// fight starts many at once (hits, grunts, a shout, the swords' buzz, the bow's cues), which must
// still add up to less than full scale.
constexpr double MIX_HEADROOM = 0.4;

// Opens the mixer (SDL's dummy driver when headless; with `captured`, for a paced capture, see
// AudioCapture.h). On failure: a trace line, and every call below still works silently.
bool open(bool captured = false);
// Stops and frees every sound. The device itself stays open, silent, for the next open() with the
// same driver (or until the process ends): closing it would wait for SDL's mixing thread to
// sleep out its block and drain a device that has nothing left to play. A captured one closes.
void close();
// Whether close() kept the device open; then SDL's audio must outlive shutdown (no SDL_Quit).
bool keptOpen();

struct Sample {
  int id = -1;           // -1: could not be read
  double seconds = 0;    // length when decoded (0 when unknown)
};
// Decodes a WAV or MP3 file (full path) once; later calls return the cached sample. A failure is
// traced once per path. A streamed sample (music) keeps the file's bytes and is decoded as it
// plays; only one streamed sample plays at a time, and it has no pan.
Sample load(const std::string& fullPath, const std::string& nameForLog = {}, bool streamed = false);
// Whether a streamed sample is playing now.
bool musicPlaying();
// Starts a sample; returns a channel (or -1 when silent). volume 0..1, pan -1..1.
int play(int sampleId, bool looped, double volume, double pan);
void stop(int channel);
void setVolume(int channel, double volume, double pan);
// Pauses or resumes every channel and the music stream (the window went away or came back).
// Sounds started while paused play at once.
void pauseAll(bool paused);
// Channels paused now, the music stream counting as one.
int pausedChannels();
// Frees every decoded sample (shutdown).
void unloadAll();
// Counts the times the samples were freed: an id from before means nothing now (a sound object
// that outlives a game, like the music track, loads its file again).
int generation();

}  // namespace flx::platform::audio
