// Mouse position (screen and world), button edges and the software cursor.
#include "engine/input/Mouse.h"

#include <cmath>

#include "engine/gfx/BitmapCache.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"

namespace flx {

void Mouse::load(std::string_view path, double cursorScale, int offsetX, int offsetY) {
  cursor_ = G::bitmap.load(path);
  G::bitmap.setPersist(path, true);
  cursorScale_ = cursorScale;
  offsetX_ = offsetX;
  offsetY_ = offsetY;
}

// Scale and offsets stay, but drawCursor stops at the empty cursor_ and load sets all of them
// again.
void Mouse::unload() { cursor_.reset(); }

void Mouse::drawCursor() const {
  if (!visible || !overPicture || !cursor_) return;
  Quad q;
  q.source = cursor_->bounds();
  // The offset is not multiplied by cursorScale_: pointer 100 with offset -8 gives 92 at any
  // scale.
  q.x = screenX + offsetX_;
  q.y = screenY + offsetY_;
  q.scale.set(cursorScale_, cursorScale_);
  render::quad(*cursor_, q);
}

void Mouse::reset() {
  // A new game starts with the pointer at the origin, as the first real event will place it.
  for (auto& b : buttons_) b = {};
  wheel = 0;
  screenX = screenY = x = y = 0;
  // Cleared along with screenX and screenY, so justMoved() is false until the pointer leaves the
  // origin.
  lastScreenX_ = lastScreenY_ = 0;
}

void Mouse::beginFrame() {
  lastScreenX_ = screenX;
  lastScreenY_ = screenY;
  for (auto& b : buttons_) {
    b.pressedNow = false;
    b.releasedNow = false;
    b.releasedAway = false;
  }
  wheel = 0;
  // Needed even when the pointer rests, since a scrolled or zoomed camera puts another world point
  // under it.
  updateWorldPosition();
}

void Mouse::onMove(int logicalX, int logicalY) {
  screenX = logicalX;
  screenY = logicalY;
  updateWorldPosition();
}

void Mouse::onButton(MouseButton which, bool down) {
  // The enum values 0 to 2 index buttons_ directly, so another enumerator needs a larger array.
  auto& b = buttons_[static_cast<int>(which)];
  if (down == b.down) return;
  b.down = down;
  (down ? b.pressedNow : b.releasedNow) = true;
}

void Mouse::onReleasedAway(MouseButton which) {
  auto& b = buttons_[static_cast<int>(which)];
  // Checked first so that releasedAway is set only beside a real release; justReleased() is true
  // then as well.
  if (!b.down) return;
  onButton(which, false);
  b.releasedAway = true;
}

void Mouse::undoFrame() {
  for (auto& b : buttons_) {
    if (b.pressedNow != b.releasedNow) b.down = !b.down;
    b.pressedNow = false;
    b.releasedNow = false;
    b.releasedAway = false;
  }
}

// Adds up within a frame: steps of 1, 1 and -1 leave 1.
void Mouse::onWheel(int steps) { wheel += steps; }

void Mouse::updateWorldPosition() {
  const Point w = G::camera.toWorld(screenX, screenY);
  // Rounds down rather than toward zero: -0.5 becomes -1, where a bare cast would give 0 and make
  // world pixel 0 twice as wide.
  x = static_cast<int>(std::floor(w.x));
  y = static_cast<int>(std::floor(w.y));
}

}  // namespace flx
