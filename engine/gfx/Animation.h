// The animation controller of a sprite: named frame lists with a rate and looping.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace flx {

class AnimationController final {
 public:
  // Frames are sheet frame numbers. A frame rate of 0 never advances (set frameIndex by hand).
  void add(std::string_view animName, std::vector<int> frames, double frameRate = 30,
           bool looped = true);
  // Same name, not finished and not forced: nothing. Otherwise the animation starts from its
  // first frame. An unknown name: one trace line, nothing else.
  void play(std::string_view animName, bool force = false);
  // Stays on the current frame; finished becomes true.
  void stop();
  void pause() { paused = true; }
  void resume() { paused = false; }
  bool exists(std::string_view animName) const;
  void remove(std::string_view animName);
  // Advances the current animation; the sprite calls it from its update.
  void update(double elapsed);

  // Sheet frame count of the sprite; set by the sprite when it gets a graphic.
  void setFrameCount(int count) { frameCount_ = count; }

  // Current animation name ("" when none has been played).
  std::string name;
  // The sheet frame on show. Setting it by hand shows that frame (clamped when drawn).
  int frameIndex = 0;
  // A non-looping animation that reached its end, or a stopped one.
  bool finished = true;
  bool paused = false;
  // Called with the name when a non-looping animation finishes.
  std::function<void(const std::string&)> finishCallback;

  // Position within the current animation's frame list.
  int curFrame() const { return curFrame_; }

 private:
  struct Anim {
    std::vector<int> frames;
    double frameRate = 30;
    bool looped = true;
  };
  std::map<std::string, Anim, std::less<>> anims_;
  const Anim* current_ = nullptr;
  int curFrame_ = 0;
  double frameTimer_ = 0;
  int frameCount_ = 1;
};

}  // namespace flx
