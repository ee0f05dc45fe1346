// Buttons: status changes from the mouse, the click events, and drawing the caption on top.
#include "engine/ui/ButtonBase.h"

#include <algorithm>
#include <utility>

#include "engine/gfx/Camera.h"
#include "engine/input/Mouse.h"

namespace flx {

ButtonBase::ButtonBase(double px, double py, std::function<void()> onClick) : Sprite(px, py) {
  onUp.callback = std::move(onClick);
  // A button is a widget, not a body: it neither moves nor collides.
  moves = false;
  solid = false;
}

int ButtonBase::setStatus(int value) {
  status_ = std::clamp(value, 0, STATUS_COUNT - 1);
  return status_;
}

bool ButtonBase::overlapsMouse() const {
  const Point world = G::camera.toWorld(G::mouse.screenX, G::mouse.screenY);
  // toWorld assumes a scroll factor of 1; a fixed widget sees less of the scroll.
  const Point p{world.x - G::camera.scroll.x * (1 - scrollFactor.x),
                world.y - G::camera.scroll.y * (1 - scrollFactor.y)};
  return overlapsPoint(p);
}

void ButtonBase::updateButton() {
  if (status_ == DISABLED) return;
  const Mouse& mouse = G::mouse;
  if (!overlapsMouse()) {
    if (status_ != NORMAL) {
      setStatus(NORMAL);
      onOut.fire();
    }
    return;
  }
  if (mouse.justPressed()) {
    setStatus(PRESSED);
    onDown.fire();
    // Down and up again within one frame (a quick tap, a remote desktop): the press, then the
    // click.
    if (mouse.justReleased() && !mouse.button(MouseButton::LEFT).down) {
      setStatus(HIGHLIGHT);
      onUp.fire();
    }
  } else if (mouse.justReleased() && status_ == PRESSED) {
    // The status changes first: the click may switch the state, and the button should not look
    // pressed in the frame that is still drawn. A button let go while the window was away was
    // let go somewhere else: no click.
    setStatus(HIGHLIGHT);
    if (!mouse.button(MouseButton::LEFT).releasedAway) onUp.fire();
  } else if (status_ == NORMAL) {
    setStatus(HIGHLIGHT);
    onOver.fire();
  }
}

void ButtonBase::update(double elapsed) {
  Sprite::update(elapsed);
  if (visible && G::mouse.enabled) updateButton();
  if (status_ < numFrames()) animation.frameIndex = status_;
  if (Sprite* label = labelSprite()) {
    placeLabel();
    label->update(elapsed);
  }
}

void ButtonBase::placeLabel() const {
  Sprite* label = labelSprite();
  const Point& at = labelOffsets[static_cast<std::size_t>(status_)];
  label->x = x + at.x;
  label->y = y + at.y;
  label->scrollFactor = scrollFactor;
  label->alpha = alpha * labelAlphas[static_cast<std::size_t>(status_)];
}

void ButtonBase::draw() {
  Sprite::draw();
  Sprite* label = labelSprite();
  if (label == nullptr || !label->visible) return;
  placeLabel();
  label->draw();
}

}  // namespace flx
