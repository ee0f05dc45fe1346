// The mouse side of a button (hover, press, click) and a caption drawn over the button's frame.
#pragma once

#include <array>
#include <functional>

#include "engine/core/Sprite.h"
#include "engine/math/Point.h"
#include "engine/ui/ButtonEvent.h"

namespace flx {

// Everything of a button that does not depend on the type of its caption.
class ButtonBase : public Sprite {
 public:
  static constexpr int NORMAL = 0;
  static constexpr int HIGHLIGHT = 1;  // the mouse is over it
  static constexpr int PRESSED = 2;    // the mouse went down on it and is still down over it
  static constexpr int DISABLED = 3;   // takes no input
  static constexpr int STATUS_COUNT = 4;

  // `onClick` becomes the onUp callback: it runs when the left button is let go over the
  // button after it went down there.
  explicit ButtonBase(double px = 0, double py = 0, std::function<void()> onClick = {});

  int status() const { return status_; }
  // Every status change goes through here, so derived buttons can follow it.
  virtual int setStatus(int value);

  // The mouse's world point (through the main camera, for this button's scroll factor) lies
  // inside the hit box.
  bool overlapsMouse() const;

  // The per-frame mouse handling; the update runs it while the button is visible.
  //   over, left button just down        -> PRESSED, onDown (and when it also went up again in
  //                                           the same frame: HIGHLIGHT, onUp)
  //   over, just up while PRESSED        -> HIGHLIGHT, onUp (the click)
  //   over, NORMAL otherwise             -> HIGHLIGHT, onOver (the mouse came onto it)
  //   not over, anything but NORMAL      -> NORMAL, onOut
  // A DISABLED button ignores the mouse.
  virtual void updateButton();

  // Motion and animation, the mouse, then the sheet frame follows the status (frame i shows
  // status i when the sheet has that many frames).
  void update(double elapsed) override;
  // The button's frame, then the caption at the offset and opacity of the current status.
  void draw() override;

  ButtonEvent onDown;
  ButtonEvent onUp;
  ButtonEvent onOver;
  ButtonEvent onOut;
  // The caption's place relative to the button's top-left, one per status; pressed sits a
  // pixel lower so the caption sinks with the face.
  std::array<Point, STATUS_COUNT> labelOffsets{{{0, 0}, {0, 0}, {0, 1}, {0, 0}}};
  // The caption's opacity per status (times the button's alpha).
  std::array<double, STATUS_COUNT> labelAlphas{{1, 1, 1, 0.5}};

 protected:
  // The caption as a sprite, or nullptr for a button without one.
  virtual Sprite* labelSprite() const = 0;
  // Puts the caption where the current status wants it.
  void placeLabel() const;

 private:
  int status_ = NORMAL;
};

}  // namespace flx
