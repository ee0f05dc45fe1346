// A sound object: one sample, played, stopped, its volume; its clock runs on the game's frames.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Basic.h"

namespace flx {

class Sound final : public Basic {
 public:
  // Registers with flx::G::sound, which advances it in step 4 of every frame.
  Sound();
  ~Sound() override;  // stops it

  // `path` is an asset path. A missing file: one trace line; the sound stays silent but still
  // "plays" (and is logged) for a default length, so the game behaves the same without it.
  Sound& loadEmbedded(std::string_view path, bool isLooped = false, bool autoDestroy = false);
  // A sound already playing is left alone unless forced (then it restarts from the start).
  Sound& play(bool force = false);
  // Stops and rewinds.
  void stop();
  void pause();
  void resume();

  // Advances the clock; a non-looping sound stops when it reaches its length. Proximity (volume
  // and pan from the distance to a listener) is recomputed here once it is added.
  void update(double elapsed) override;
  void kill() override;   // stops, then the basic kill
  void destroy() override;

  bool playing() const { return playing_; }
  bool paused() const { return paused_; }
  const std::string& path() const { return path_; }
  // Seconds since the start of the current play.
  double time() const { return time_; }
  double length() const { return length_; }
  // The volume sent to the mixer: volume x master volume (0 when muted).
  double effectiveVolume() const;

  double volume = 1;  // 0..1
  double pan = 0;     // -1 left .. 1 right
  bool looped = false;
  bool autoDestroy = false;  // destroyed when it ends
  bool persist = false;      // survives state switches (the music track)
  bool isMusic = false;      // logged as music

 private:
  friend class SoundFrontEnd;
  void startChannel();
  void stopChannel();
  void applyVolume();

  std::string path_;
  int sample_ = -1;
  int channel_ = -1;
  double length_ = 0;
  double time_ = 0;
  double sentVolume_ = -1;  // what the mixer was last told, so unchanged sounds cost nothing
  double sentPan_ = 0;
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace flx
