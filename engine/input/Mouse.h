// The mouse for the current frame: screen and world position, the left button, the cursor.
#pragma once

#include <string>
#include <string_view>

#include "engine/gfx/BitmapCache.h"

namespace flx {

enum class MouseButton { LEFT, MIDDLE, RIGHT };

class Mouse final {
 public:
  // Position in the logical 800 x 600 picture, whole pixels.
  int screenX = 0;
  int screenY = 0;
  // World position through the main camera (scroll + screen / zoom), whole pixels; refreshed at
  // the start of every frame and on every move.
  int x = 0;
  int y = 0;
  // Wheel steps this frame (positive away from the user).
  int wheel = 0;
  // Whether the software cursor is drawn.
  bool visible = true;
  // Whether the pointer is over the picture (the platform says so each frame): over the window's
  // bars, outside it or not yet seen, the cursor is not drawn, and the system's pointer shows.
  bool overPicture = true;
  bool enabled = true;

  bool pressed() const { return button(MouseButton::LEFT).pressed(); }
  bool justPressed() const { return button(MouseButton::LEFT).justPressed(); }
  bool justReleased() const { return button(MouseButton::LEFT).justReleased(); }
  // The screen position differs from the previous frame's.
  bool justMoved() const { return screenX != lastScreenX_ || screenY != lastScreenY_; }

  // The software cursor: an image (asset path) drawn on top of everything with its top-left at
  // the pointer plus (offsetX, offsetY). A missing image: the trace line and a placeholder.
  // While one is loaded the platform hides the system's pointer (from the next frame's events).
  void load(std::string_view path, double cursorScale = 1, int offsetX = 0, int offsetY = 0);
  void unload();
  // Draws the cursor when visible (the game calls it after the state's draw).
  void drawCursor() const;
  const BitmapPtr& cursor() const { return cursor_; }
  int cursorOffsetX() const { return offsetX_; }
  int cursorOffsetY() const { return offsetY_; }

  // Buttons up, pointer at the origin (a new game).
  void reset();

  // Fed by the platform's event pump.
  void beginFrame();                        // step 1: edges age, last position kept
  void onMove(int logicalX, int logicalY);  // logical picture coordinates
  void onButton(MouseButton which, bool down);
  // Let go while the window was away, seen as it comes back: a release, never a click.
  void onReleasedAway(MouseButton which);
  // The loop holds before any update saw this frame: the buttons' presses and releases are undone.
  void undoFrame();
  void onWheel(int steps);
  // Recomputes x, y from the main camera.
  void updateWorldPosition();

  struct ButtonState {
    bool down = false;
    bool pressedNow = false;
    bool releasedNow = false;
    bool releasedAway = false;  // this frame's release happened while the window was away
    bool pressed() const { return down || pressedNow; }
    bool justPressed() const { return pressedNow; }
    bool justReleased() const { return releasedNow; }
  };
  const ButtonState& button(MouseButton which) const {
    return buttons_[static_cast<int>(which)];
  }

 private:
  ButtonState buttons_[3];
  int lastScreenX_ = 0;
  int lastScreenY_ = 0;
  BitmapPtr cursor_;
  double cursorScale_ = 1;
  int offsetX_ = 0;
  int offsetY_ = 0;
};

}  // namespace flx

namespace flx::G {
// The mouse as the platform last reported it.
inline Mouse mouse;
}  // namespace flx::G
