// F3 in the runner's window: what the level is made of, drawn over the picture from the play
// state's public parts as an observer (no game class knows of it): collision cells, ladders and
// the column Jim climbs, doors, patrol routes and their nodes, each enemy's sight, the spawn and
// crown rectangles, and Jim's box.
#pragma once

#include <memory>

namespace flx {
class BitmapText;
}  // namespace flx

class LevelOverlay final {
 public:
  LevelOverlay();
  ~LevelOverlay();
  LevelOverlay(const LevelOverlay&) = delete;
  LevelOverlay& operator=(const LevelOverlay&) = delete;

  void toggle() { shown_ = !shown_; }
  bool shown() const { return shown_; }
  // Over the picture, when shown and a level is running.
  void draw();

 private:
  bool shown_ = false;
  std::unique_ptr<flx::BitmapText> legend_;
};
