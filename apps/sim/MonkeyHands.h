// The devices as the monkey works them: what a player's hands hold, whatever the game makes of it.
#pragma once

#include <array>

#include "engine/input/InputScript.h"
#include "engine/input/Key.h"

class MonkeyHands final {
 public:
  // Every event the monkey sends, in the order it sends them (before the frame's events are read).
  void apply(const flx::InputEvent& e);
  // After each frame that updated: what was let go before it is no longer part of the next.
  void frameUpdated() {
    fireSinceUpdate_ = fireDown();
    keySinceUpdate_ = keyDown_;
  }

  // The left button or a connected pad's right trigger past half travel, right now.
  bool fireDown() const;
  // Fire was down at some moment since the last updated frame ended: held into this frame,
  // pressed in it, or let go in it (also while the window was away, which a frame only reads).
  bool fireSinceUpdate() const { return fireSinceUpdate_; }
  bool focused() const { return focused_; }
  // A key held now; one down at some moment since the last updated frame ended.
  bool keyDown(flx::Key k) const { return valid(k) && keyDown_[static_cast<std::size_t>(k)]; }
  bool keySinceUpdate(flx::Key k) const { return valid(k) && keySinceUpdate_[static_cast<std::size_t>(k)]; }

  // A trigger this close to half travel may read either way after the device's rounding.
  static constexpr double TRIGGER_HALF = 0.5;
  static constexpr double TRIGGER_DOUBT = 0.01;

 private:
  static bool valid(flx::Key k) { return static_cast<int>(k) >= 0 && static_cast<int>(k) < flx::KEY_CODE_LIMIT; }
  struct Pad {
    bool connected = false;
    double rightTrigger = 0;  // 0..1
  };
  bool leftButton_ = false;
  std::array<Pad, 4> pads_{};
  bool fireSinceUpdate_ = false;
  std::array<bool, flx::KEY_CODE_LIMIT> keyDown_{};
  std::array<bool, flx::KEY_CODE_LIMIT> keySinceUpdate_{};
  bool focused_ = true;
};
