// A sound object: one sample, played, stopped, its volume; its clock runs on the game's frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Basic.h"

namespace flx {

class Object;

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

  // Advances the clock; a non-looping sound stops when it reaches its length. Proximity (volume
  // and pan from the distance to a listener) is recomputed here once it is added.
  void update(double elapsed) override;
  void kill() override;   // stops, then the basic kill
  void destroy() override;

  bool playing() const { return playing_; }
  const std::string& path() const { return path_; }
  // Seconds since the start of the current play.
  double time() const { return time_; }
  double length() const { return length_; }
  // The volume sent to the mixer: volume x proximity factor x burst share x master volume (0 when
  // muted).
  double effectiveVolume() const;
  // The same before the burst share: what this start asked for.
  double requestedVolume() const;
  // Copies of one file started in the same frame begin sample for sample together, so together
  // they would only be louder, not fuller: together they sound as loud as the loudest of them
  // alone. Each plays at loudest / sum of their volumes (after proximity); a lone copy, or one
  // beside silent copies, at exactly its own volume (share 1).
  double burstShare() const { return burstShare_; }
  // The pan sent to the mixer: the proximity pan while that is on, else `pan`.
  double effectivePan() const;

  // Places the sound at (px, py) and hears it from `listener`: the volume factor is
  // 1 - min(distance / radius, 1) and, with `panning`, the pan is the horizontal offset from the
  // listener divided by the radius, clamped to -1..1. Both are recomputed in every update from
  // the listener's position then, so call it again when the sound itself moves. A null listener
  // or a radius <= 0 switches proximity off. The listener must outlive the sound (or be
  // replaced first).
  Sound& proximity(double px, double py, const Object* listener, double radius,
                   bool panning = true);
  // 1 without proximity.
  double proximityFactor() const { return proximityFactor_; }

  double x = 0;  // world position heard by proximity
  double y = 0;

  double volume = 1;  // 0..1
  double pan = 0;     // -1 left .. 1 right
  bool looped = false;
  bool autoDestroy = false;  // destroyed when it ends
  bool persist = false;      // survives state switches (the music track)
  bool isMusic = false;      // logged as music

 private:
  friend class SoundFrontEnd;
  void loadSample();
  void useSample(int id, double seconds);
  void startChannel();
  void stopChannel();
  void applyVolume();
  void updateProximity();
  // Volume x proximity factor: what the burst share weighs (the master volume is common to all).
  double loudness() const;

  std::string path_;
  int sample_ = -1;
  int generation_ = -1;  // the mixer's sample generation sample_ belongs to
  int channel_ = -1;
  double length_ = 0;
  double time_ = 0;
  double sentVolume_ = -1;  // what the mixer was last told, so unchanged sounds cost nothing
  double sentPan_ = 0;
  bool playing_ = false;
  std::size_t logEntry_ = static_cast<std::size_t>(-1);  // this start's place in the sound log
  const Object* listener_ = nullptr;
  double radius_ = 0;
  bool proximityPan_ = false;
  double proximityFactor_ = 1;
  double burstShare_ = 1;
  double proximityPanValue_ = 0;
  std::size_t registered_ = static_cast<std::size_t>(-1);  // its place in the front end's list
  std::uint64_t burstFrame_ = static_cast<std::uint64_t>(-1);  // the frame of its last start among copies of its file
};

}  // namespace flx
