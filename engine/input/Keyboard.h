// Keyboard state for the current frame: pressed, just pressed, just released (flx::G::keys).
#pragma once

#include <array>
#include <initializer_list>
#include <span>

#include "engine/input/Key.h"

namespace flx {

class Keyboard final {
 public:
  // Held this frame, including the frame it went down (and a press and release within one frame).
  bool pressed(Key key) const;
  // Went down this frame. Key::ANY: any key did.
  bool justPressed(Key key) const;
  // Went up this frame.
  bool justReleased(Key key) const;

  bool anyPressed(std::span<const Key> keys) const;
  bool anyJustPressed(std::span<const Key> keys) const;
  bool anyJustReleased(std::span<const Key> keys) const;
  bool anyPressed(std::initializer_list<Key> keys) const {
    return anyPressed(std::span<const Key>(keys.begin(), keys.size()));
  }
  bool anyJustPressed(std::initializer_list<Key> keys) const {
    return anyJustPressed(std::span<const Key>(keys.begin(), keys.size()));
  }
  bool anyJustReleased(std::initializer_list<Key> keys) const {
    return anyJustReleased(std::span<const Key>(keys.begin(), keys.size()));
  }

  // Down as the last event left it, whatever `enabled` says (the platform's bookkeeping).
  bool isDown(Key key) const { return valid(key) && keys_[static_cast<std::size_t>(key)].down; }
  // Everything up, nothing just pressed or released.
  void reset();
  // false: every check answers false (the state is still tracked).
  bool enabled = true;

  // Fed by the platform's event pump.
  // Step 1 of a frame, before the frame's events: this frame's edges become last frame's.
  void beginFrame();
  void onKeyDown(Key key);  // repeats of a held key are ignored
  void onKeyUp(Key key);
  // The loop holds before any update saw this frame: its presses and releases are undone, so the
  // keys are as the last update left them.
  void undoFrame();

 private:
  struct State {
    bool down = false;
    bool pressedNow = false;   // went down this frame
    bool releasedNow = false;  // went up this frame
  };
  static bool valid(Key key);
  std::array<State, KEY_CODE_LIMIT> keys_{};
};

}  // namespace flx

namespace flx::G {
// The keyboard as the platform last reported it.
inline Keyboard keys;
}  // namespace flx::G
