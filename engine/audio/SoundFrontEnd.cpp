// The sound front end: one-shots, the music track that outlives states, the start log.
#include "engine/audio/SoundFrontEnd.h"

#include <algorithm>

#include "engine/audio/Sound.h"
#include "engine/core/Globals.h"

namespace flx {

namespace G {
SoundFrontEnd sound;
}  // namespace G

SoundFrontEnd::SoundFrontEnd() {
  G::signals.updateManagers.add([this](double elapsed) { update(elapsed); });
  G::signals.preStateSwitch.add([this]() { onStateSwitch(); });
}

SoundFrontEnd::~SoundFrontEnd() {
  oneShots_.clear();
  musicTrack_.reset();
  music = nullptr;
}

Sound* SoundFrontEnd::play(std::string_view path, double vol, bool looped) {
  // Reuse a finished one-shot: a steady stream of effects allocates nothing.
  Sound* s = nullptr;
  for (auto& o : oneShots_) {
    if (!o->playing()) {
      s = o.get();
      break;
    }
  }
  if (!s) {
    oneShots_.push_back(std::make_unique<Sound>());
    s = oneShots_.back().get();
  }
  if (s->path() != path) s->loadEmbedded(path, looped);
  s->looped = looped;
  s->volume = vol;
  s->play(true);
  return s;
}

void SoundFrontEnd::playMusic(std::string_view path, double vol, bool looped) {
  if (!musicTrack_) {
    musicTrack_ = std::make_unique<Sound>();
    musicTrack_->persist = true;
    musicTrack_->isMusic = true;
  }
  music = musicTrack_.get();
  if (music->path() != path) music->loadEmbedded(path, looped);
  music->looped = looped;
  music->volume = vol;
  music->play(true);
}

void SoundFrontEnd::update(double elapsed) {
  // By index: a sound's update may destroy it, which only marks it.
  for (std::size_t i = 0; i < sounds_.size(); ++i) {
    Sound* s = sounds_[i];
    if (s && s->exists && s->active) s->update(elapsed);
  }
  compact();
}

void SoundFrontEnd::compact() {
  if (holes_ == 0) return;
  // Keeps the order; each sound learns its new place.
  std::size_t kept = 0;
  for (Sound* s : sounds_) {
    if (!s) continue;
    s->registered_ = kept;
    sounds_[kept++] = s;
  }
  sounds_.resize(kept);
  holes_ = 0;
}

void SoundFrontEnd::onStateSwitch() {
  for (auto& o : oneShots_) {
    if (!o->persist) o->stop();
  }
  // Frame numbers start again with every game, so this frame's copies may not be the last game's.
  burstsInUse_ = 0;
}

void SoundFrontEnd::stopAll() {
  for (Sound* s : sounds_) {
    if (s) s->stop();
  }
}

void SoundFrontEnd::registerSound(Sound* s) {
  s->registered_ = sounds_.size();
  sounds_.push_back(s);
}

void SoundFrontEnd::unregisterSound(Sound* s) {
  // Emptied, not erased: update() may be walking the list. A sound knows its place, so freeing
  // a state full of sounds costs no walk per sound.
  if (s->registered_ < sounds_.size() && sounds_[s->registered_] == s) {
    sounds_[s->registered_] = nullptr;
    ++holes_;
  }
  s->registered_ = NOT_REGISTERED;
  // Only a sound started in this frame can be among this frame's copies.
  if (s->burstFrame_ == burstFrame_) {
    for (std::size_t i = 0; i < burstsInUse_; ++i) std::erase(bursts_[i].copies, s);
  }
}

void SoundFrontEnd::shareStart(Sound& s) {
  if (s.isMusic) return;
  if (G::frame() != burstFrame_) {
    burstsInUse_ = 0;
    burstFrame_ = G::frame();
  }
  s.burstFrame_ = burstFrame_;
  std::vector<Sound*>& copies = burstOf(s.path());
  if (std::find(copies.begin(), copies.end(), &s) == copies.end()) copies.push_back(&s);
  if (copies.size() == 1) return;
  share(copies);
}

void SoundFrontEnd::reshareStart(const Sound& s) {
  if (s.isMusic || s.burstFrame_ != burstFrame_ || G::frame() != burstFrame_) return;
  for (std::size_t i = 0; i < burstsInUse_; ++i) {
    if (bursts_[i].path == s.path()) {
      if (bursts_[i].copies.size() > 1) share(bursts_[i].copies);
      return;
    }
  }
}

void SoundFrontEnd::share(const std::vector<Sound*>& copies) {
  // Started together, the copies add up sample for sample: scaled by loudest / sum they sound as
  // loud as the loudest alone, and a copy beside silent ones (far away, volume 0) keeps all of
  // its own volume. A copy stopped again within the frame is no longer heard.
  double loudest = 0;
  double sum = 0;
  for (const Sound* copy : copies) {
    if (!copy->playing()) continue;
    const double l = copy->loudness();
    loudest = std::max(loudest, l);
    sum += l;
  }
  const double shared = sum > 0 ? loudest / sum : 1;
  for (Sound* copy : copies) {
    if (copy->burstShare_ == shared) continue;
    copy->burstShare_ = shared;
    copy->applyVolume();
    amendStart(copy->logEntry_, *copy);
  }
}

std::vector<Sound*>& SoundFrontEnd::burstOf(std::string_view path) {
  // A frame starts few different files: a look along the list is enough.
  for (std::size_t i = 0; i < burstsInUse_; ++i) {
    if (bursts_[i].path == path) return bursts_[i].copies;
  }
  if (burstsInUse_ == bursts_.size()) bursts_.emplace_back();
  Burst& b = bursts_[burstsInUse_++];
  b.path.assign(path);
  b.copies.clear();
  return b.copies;
}

std::size_t SoundFrontEnd::recordStart(const Sound& s) {
  if (!keepLog) return static_cast<std::size_t>(-1);
  log_.push_back({G::frame(), s.path(), s.isMusic, s.effectiveVolume(), s.effectivePan(), s.requestedVolume()});
  return log_.size() - 1;
}

void SoundFrontEnd::amendStart(std::size_t entry, const Sound& s) {
  if (entry >= log_.size()) return;
  LogEntry& e = log_[entry];
  if (e.frame != G::frame() || e.path != s.path()) return;
  e.volume = s.effectiveVolume();
  e.pan = s.effectivePan();
  e.requested = s.requestedVolume();
}

}  // namespace flx
