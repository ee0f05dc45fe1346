// Animation playback: the play rules (no restart unless forced or finished) and frame advance.
#include "engine/gfx/Animation.h"

#include "engine/core/Log.h"

namespace flx {

// Plays named lists of sheet frames. The map owns the lists and current_ points at the entry on
// show; play picks an entry and rewinds it, then update turns elapsed time into steps through the
// list and publishes the result in frameIndex. Either finished or paused is enough to hold update
// still, and starting an animation clears both.
void AnimationController::add(std::string_view animName, std::vector<int> frames, double frameRate,
                              bool looped) {
  if (frames.empty()) {
    log::trace("animation: \"" + std::string(animName) + "\" has no frames; not added");
    return;
  }
  Anim& a = anims_[std::string(animName)];
  a.frames = std::move(frames);
  a.frameRate = frameRate < 0 ? 0 : frameRate;
  a.looped = looped;
  // Re-adding the animation on show restarts it cleanly on the next play.
  if (name == animName) current_ = &a;
}

bool AnimationController::exists(std::string_view animName) const {
  return anims_.find(animName) != anims_.end();
}

void AnimationController::remove(std::string_view animName) {
  auto it = anims_.find(animName);
  if (it == anims_.end()) return;
  // current_ points into the map entry, so it has to be dropped before the erase frees that entry.
  if (current_ == &it->second) {
    current_ = nullptr;
    name.clear();
    finished = true;
  }
  anims_.erase(it);
}

void AnimationController::play(std::string_view animName, bool force) {
  auto it = anims_.find(animName);
  if (it == anims_.end()) {
    log::trace("animation: no animation called \"" + std::string(animName) + "\"");
    return;
  }
  // Calling play with the same name every frame therefore does not hold the animation on its first
  // frame; it only lifts a pause.
  if (!force && current_ == &it->second && !finished) {
    paused = false;
    return;
  }
  current_ = &it->second;
  name = it->first;
  curFrame_ = 0;
  frameTimer_ = 0;
  paused = false;
  // A single still frame (or a hand-driven rate-0 animation) has nothing to finish.
  finished = false;
  frameIndex = current_->frames.front();
}

void AnimationController::stop() {
  // With finished set, resume alone does not move it again, and the next play of the same name
  // starts from the first frame.
  finished = true;
  paused = true;
}

void AnimationController::update(double elapsed) {
  if (!current_ || paused || finished || current_->frameRate <= 0) return;
  const double delay = 1.0 / current_->frameRate;
  frameTimer_ += elapsed;
  const int count = static_cast<int>(current_->frames.size());
  // One long step may pass several frames: at 10 frames a second, 0.25 s advances two and carries
  // 0.05 s over.
  while (frameTimer_ >= delay && !finished) {
    frameTimer_ -= delay;
    // The last frame also gets its full delay before a non-looping animation counts as finished.
    if (curFrame_ + 1 < count) {
      ++curFrame_;
    } else if (current_->looped) {
      curFrame_ = 0;
    } else {
      finished = true;
      if (finishCallback) finishCallback(name);
    }
    frameIndex = current_->frames[static_cast<std::size_t>(curFrame_)];
  }
}

}  // namespace flx
