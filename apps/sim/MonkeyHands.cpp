// The monkey's own record of its devices, kept from the events it sends.
#include "MonkeyHands.h"

#include <cstddef>

// Folds each input event into two kinds of record: what is held right now, and what was held at
// some moment since the last updated frame. A press and release that both land between two updates
// therefore still count. Events must arrive in the order they were sent, and frameUpdated() then
// cuts the second record back to what is still held.
void MonkeyHands::apply(const flx::InputEvent& e) {
  using Kind = flx::InputEvent::Kind;
  const bool padInRange = e.pad >= 0 && static_cast<std::size_t>(e.pad) < pads_.size();
  Pad* pad = padInRange ? &pads_[static_cast<std::size_t>(e.pad)] : nullptr;
  switch (e.kind) {
    case Kind::KEY_DOWN:
    case Kind::KEY_UP:
      if (valid(e.key)) {
        const auto k = static_cast<std::size_t>(e.key);
        keyDown_[k] = e.kind == Kind::KEY_DOWN;
        // Latched: down then up before an update leaves keyDown_ false but this true.
        keySinceUpdate_[k] = keySinceUpdate_[k] || keyDown_[k];
      }
      break;
    case Kind::MOUSE_DOWN:
    case Kind::MOUSE_UP:
      if (e.mouseButton == flx::MouseButton::LEFT) leftButton_ = e.kind == Kind::MOUSE_DOWN;
      break;
    case Kind::PAD_CONNECT:
      // A repeated connect keeps the trigger value already recorded; only a pad that was away
      // starts at 0.
      if (pad != nullptr && !pad->connected) *pad = Pad{true, 0};
      break;
    case Kind::PAD_DISCONNECT:
      if (pad != nullptr) *pad = Pad{};
      break;
    case Kind::PAD_BUTTON_DOWN:
    case Kind::PAD_BUTTON_UP:
      // A trigger sent as a button is the whole travel, as the script player sends it.
      if (pad != nullptr && pad->connected && e.button == flx::GamepadInputID::RIGHT_TRIGGER) {
        pad->rightTrigger = e.kind == Kind::PAD_BUTTON_DOWN ? 1 : 0;
      }
      break;
    case Kind::PAD_AXIS:
      if (pad != nullptr && pad->connected && e.axis == flx::GamepadAxis::RIGHT_TRIGGER) pad->rightTrigger = e.value;
      break;
    case Kind::WINDOW_FOCUS_LOST: focused_ = false; break;
    case Kind::WINDOW_FOCUS_GAINED: focused_ = true; break;
    default: break;
  }
  fireSinceUpdate_ = fireSinceUpdate_ || fireDown();
}

bool MonkeyHands::fireDown() const {
  if (leftButton_) return true;
  for (const Pad& p : pads_) {
    // The bar is 0.5 - 0.01 = 0.49, so a trigger at 0.495 counts as down.
    if (p.connected && p.rightTrigger > TRIGGER_HALF - TRIGGER_DOUBT) return true;
  }
  return false;
}
