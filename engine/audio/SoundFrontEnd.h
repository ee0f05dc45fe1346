// flx::G::sound: one-shots, the persistent music track, the master volume and the log of sounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace flx {

class Sound;

class SoundFrontEnd final {
 public:
  SoundFrontEnd();
  ~SoundFrontEnd();

  // A one-shot at this volume (asset path); returns the sound playing it. One-shots are the
  // front end's own and stop when the state is switched.
  Sound* play(std::string_view path, double volume = 1, bool looped = false);
  // Starts the one music track from the beginning (the track object is reused and survives
  // state switches).
  void playMusic(std::string_view path, double volume = 1, bool looped = true);
  // The music track; nullptr until playMusic is first called.
  Sound* music = nullptr;

  double volume = 1;  // master, 0..1
  bool muted = false;

  struct LogEntry {
    std::uint64_t frame;  // flx::G::frame() when it started
    std::string path;
    bool music;
    double volume;     // as sent to the mixer: the sound's volume x proximity x burst share x master volume
    double pan;        // as sent to the mixer, -1 left .. 1 right
    double requested;  // the volume before the burst share (Sound::requestedVolume)
  };
  // Every sound and music start, oldest first, while keepLog is on (the runner and the tests
  // read it; the game itself turns it off, so a long session does not grow it without end).
  bool keepLog = true;
  const std::vector<LogEntry>& log() const { return log_; }
  void clearLog() { log_.clear(); }

  // Step 4: every registered sound advances.
  void update(double elapsed);
  // At a state switch: stops and frees the one-shots that do not persist.
  void onStateSwitch();
  // Stops everything, music included.
  void stopAll();

  // Sound objects call these.
  void registerSound(Sound* s);
  void unregisterSound(Sound* s);
  // Logs a start with what the mixer was told; returns the entry's place in the log.
  std::size_t recordStart(const Sound& s);
  // A sound placed for proximity in the frame it started: its entry takes the volume and pan
  // now applied (`entry` as recordStart returned it; a stale one is ignored).
  void amendStart(std::size_t entry, const Sound& s);
  // After the start is logged: gives the sound, and the copies of its file started in this frame
  // before it, their share (Sound::burstShare), in the mixer and in the log.
  void shareStart(Sound& s);
  // A sound placed for proximity in the frame it started: its copies of that frame share again.
  void reshareStart(const Sound& s);
  std::size_t soundCount() const { return sounds_.size(); }

 private:
  friend class Sound;
  static constexpr std::size_t NOT_REGISTERED = static_cast<std::size_t>(-1);
  // Closes the gaps unregistered sounds left in the list.
  void compact();

  std::vector<Sound*> sounds_;  // in the order they were made; nullptr where one went
  std::size_t holes_ = 0;       // nullptr entries in sounds_
  std::vector<std::unique_ptr<Sound>> oneShots_;
  std::unique_ptr<Sound> musicTrack_;
  std::vector<LogEntry> log_;
  // The one-frame groups behind Sound::burstShare: this frame's starts, by file. The first
  // burstsInUse_ entries are this frame's; the rest keep their storage for later frames, so a
  // start costs no allocation once the game has run a while.
  struct Burst {
    std::string path;
    std::vector<Sound*> copies;
  };
  // This frame's copies of the file, an empty list for the first.
  std::vector<Sound*>& burstOf(std::string_view path);
  // Gives every copy its share, in the mixer and in the log.
  void share(const std::vector<Sound*>& copies);
  std::uint64_t burstFrame_ = 0;
  std::vector<Burst> bursts_;
  std::size_t burstsInUse_ = 0;
};

namespace G {
extern SoundFrontEnd sound;
}  // namespace G

}  // namespace flx
