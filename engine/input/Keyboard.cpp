// Keyboard edges: a press and a release in one frame still count as pressed for that frame.
#include "engine/input/Keyboard.h"

namespace flx {

// Bounds the index into keys_, so Key::NONE (-1) and Key::ANY (-2) both fail here; the checks that
// accept ANY must test for it before calling this.
bool Keyboard::valid(Key key) {
  const int c = static_cast<int>(key);
  return c >= 0 && c < KEY_CODE_LIMIT;
}

bool Keyboard::pressed(Key key) const {
  if (!enabled) return false;
  if (key == Key::ANY) {
    for (const auto& s : keys_) {
      if (s.down || s.pressedNow) return true;
    }
    return false;
  }
  if (!valid(key)) return false;
  const auto& s = keys_[static_cast<std::size_t>(key)];
  return s.down || s.pressedNow;
}

bool Keyboard::justPressed(Key key) const {
  if (!enabled) return false;
  if (key == Key::ANY) {
    for (const auto& s : keys_) {
      if (s.pressedNow) return true;
    }
    return false;
  }
  return valid(key) && keys_[static_cast<std::size_t>(key)].pressedNow;
}

bool Keyboard::justReleased(Key key) const {
  if (!enabled) return false;
  if (key == Key::ANY) {
    for (const auto& s : keys_) {
      if (s.releasedNow) return true;
    }
    return false;
  }
  return valid(key) && keys_[static_cast<std::size_t>(key)].releasedNow;
}

// Goes through pressed(), so `enabled`, Key::ANY and out-of-range codes are settled there; an
// empty list gives false.
bool Keyboard::anyPressed(std::span<const Key> list) const {
  for (Key k : list) {
    if (pressed(k)) return true;
  }
  return false;
}

bool Keyboard::anyJustPressed(std::span<const Key> list) const {
  for (Key k : list) {
    if (justPressed(k)) return true;
  }
  return false;
}

bool Keyboard::anyJustReleased(std::span<const Key> list) const {
  for (Key k : list) {
    if (justReleased(k)) return true;
  }
  return false;
}

void Keyboard::undoFrame() {
  for (auto& s : keys_) {
    // Pressed and released within the frame (or the other way round) leaves it as it was.
    if (s.pressedNow != s.releasedNow) s.down = !s.down;
    // With both flags cleared they are equal, so a second call in a row flips nothing.
    s.pressedNow = false;
    s.releasedNow = false;
  }
}

// Forgets held keys but leaves `enabled` alone. Letting go of a key held across the reset gives no
// release edge, because onKeyUp ignores a key that is not down.
void Keyboard::reset() { keys_.fill({}); }

// Leaves `down` alone, so a held key stays pressed while justPressed lasts one frame. Run after
// the frame's events, it would wipe their edges.
void Keyboard::beginFrame() {
  for (auto& s : keys_) {
    s.pressedNow = false;
    s.releasedNow = false;
  }
}

void Keyboard::onKeyDown(Key key) {
  if (!valid(key)) return;
  auto& s = keys_[static_cast<std::size_t>(key)];
  // Without this a held key's repeats would set pressedNow again in later frames.
  if (s.down) return;
  s.down = true;
  s.pressedNow = true;
}

void Keyboard::onKeyUp(Key key) {
  if (!valid(key)) return;
  auto& s = keys_[static_cast<std::size_t>(key)];
  if (!s.down) return;
  s.down = false;
  s.releasedNow = true;
}

}  // namespace flx
