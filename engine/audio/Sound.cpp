// Sound objects: a frame clock decides playing/ended, the mixer only makes it audible.
#include "engine/audio/Sound.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "engine/audio/AudioDevice.h"

namespace flx {
namespace {
// Length given to a sound whose file could not be decoded, so it still "plays" for a while.
constexpr double FALLBACK_LENGTH = 1.0;
}  // namespace

Sound::Sound() { G::sound.registerSound(this); }

Sound::~Sound() {
  stopChannel();
  G::sound.unregisterSound(this);
}

Sound& Sound::loadEmbedded(std::string_view path, bool isLooped, bool destroyWhenDone) {
  stop();
  path_ = std::string(path);
  looped = isLooped;
  autoDestroy = destroyWhenDone;
  loadSample();
  return *this;
}

void Sound::loadSample() {
  sample_ = -1;
  length_ = FALLBACK_LENGTH;
  generation_ = platform::audio::generation();
  // Pooled objects load the same few sounds over and over: what the mixer gave for a path is
  // kept until the assets' root or the mixer's samples change.
  struct Loaded {
    std::string root;
    int generation;
    bool streamed;
    platform::audio::Sample sample;
  };
  static std::unordered_map<std::string, Loaded> loaded;
  const std::string& root = assets::root();
  if (auto it = loaded.find(path_); it != loaded.end()) {
    const Loaded& l = it->second;
    if (l.generation == generation_ && l.streamed == isMusic && l.root == root) {
      useSample(l.sample.id, l.sample.seconds);
      return;
    }
  }
  // Look at the file once per path.
  static std::unordered_set<std::string> readable;
  std::string full = assets::fullPath(path_);
  if (!readable.contains(full)) {
    if (assets::unreadable("sound", path_)) return;
    readable.insert(full);
  }
  // The music track streams its file; everything else plays from decoded samples.
  const auto sample = platform::audio::load(full, path_, isMusic);
  loaded.insert_or_assign(path_, Loaded{root, generation_, isMusic, sample});
  useSample(sample.id, sample.seconds);
}

void Sound::useSample(int id, double seconds) {
  sample_ = id;
  if (id >= 0 && seconds > 0) length_ = seconds;
}

Sound& Sound::play(bool force) {
  if (path_.empty()) return *this;
  if (playing_ && !force) return *this;
  // Loaded in an earlier game: its sample went with that game's mixer.
  if (generation_ != platform::audio::generation()) loadSample();
  stopChannel();
  revive();
  time_ = 0;
  playing_ = true;
  burstShare_ = 1;
  startChannel();
  logEntry_ = G::sound.recordStart(*this);
  G::sound.shareStart(*this);
  return *this;
}

void Sound::stop() {
  stopChannel();
  playing_ = false;
  time_ = 0;
}

void Sound::update(double elapsed) {
  if (!playing_) return;
  time_ += elapsed;
  if (time_ >= length_) {
    if (looped) {
      time_ = length_ > 0 ? std::fmod(time_, length_) : 0;
    } else {
      stopChannel();
      playing_ = false;
      time_ = 0;
      if (autoDestroy) destroy();
      return;
    }
  }
  updateProximity();
  applyVolume();
}

void Sound::kill() {
  stop();
  Basic::kill();
}

void Sound::destroy() {
  stop();
  Basic::destroy();
}

double Sound::effectiveVolume() const {
  if (G::sound.muted) return 0;
  return loudness() * burstShare_ * std::clamp(G::sound.volume, 0.0, 1.0);
}

double Sound::requestedVolume() const {
  if (G::sound.muted) return 0;
  return loudness() * std::clamp(G::sound.volume, 0.0, 1.0);
}

double Sound::loudness() const { return std::clamp(volume, 0.0, 1.0) * proximityFactor_; }

double Sound::effectivePan() const {
  return listener_ != nullptr && proximityPan_ ? proximityPanValue_ : std::clamp(pan, -1.0, 1.0);
}

Sound& Sound::proximity(double px, double py, const Object* listener, double radius,
                        bool panning) {
  x = px;
  y = py;
  // Without a listener or a reach there is nothing to fall off from: full volume, own pan.
  listener_ = radius > 0 ? listener : nullptr;
  radius_ = radius;
  proximityPan_ = panning;
  updateProximity();
  applyVolume();
  if (playing_) {
    G::sound.amendStart(logEntry_, *this);
    // Placed in the frame it started: the copies started with it share by their new loudness.
    G::sound.reshareStart(*this);
  }
  return *this;
}

void Sound::updateProximity() {
  if (listener_ == nullptr) {
    proximityFactor_ = 1;
    proximityPanValue_ = 0;
    return;
  }
  const double dx = x - listener_->x;
  const double dy = y - listener_->y;
  const double distance = std::sqrt(dx * dx + dy * dy);
  proximityFactor_ = 1 - std::min(distance / radius_, 1.0);
  proximityPanValue_ = std::clamp(dx / radius_, -1.0, 1.0);
}

void Sound::startChannel() {
  if (sample_ < 0) return;
  sentVolume_ = effectiveVolume();
  sentPan_ = effectivePan();
  channel_ = platform::audio::play(sample_, looped, sentVolume_, sentPan_);
}

void Sound::stopChannel() {
  if (channel_ >= 0) platform::audio::stop(channel_);
  channel_ = -1;
}

void Sound::applyVolume() {
  if (channel_ < 0) return;
  const double v = effectiveVolume();
  const double p = effectivePan();
  if (v == sentVolume_ && p == sentPan_) return;
  sentVolume_ = v;
  sentPan_ = p;
  platform::audio::setVolume(channel_, v, p);
}

}  // namespace flx
