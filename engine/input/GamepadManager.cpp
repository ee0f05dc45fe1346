// The pads by id, any-pad checks and the last active pad.
#include "engine/input/GamepadManager.h"

namespace flx {

std::vector<Gamepad*> GamepadManager::getActiveGamepads() const {
  std::vector<Gamepad*> out;
  for (const auto& p : pads_) {
    if (p) out.push_back(p.get());
  }
  return out;
}

int GamepadManager::numActiveGamepads() const {
  int n = 0;
  for (const auto& p : pads_) n += p ? 1 : 0;
  return n;
}

// An id out of range and a free slot inside it both give nullptr, so event handlers need only one
// test.
Gamepad* GamepadManager::getByID(int padId) const {
  if (padId < 0 || padId >= static_cast<int>(pads_.size())) return nullptr;
  return pads_[static_cast<std::size_t>(padId)].get();
}

bool GamepadManager::anyPressed(GamepadInputID input) const {
  for (const auto& p : pads_) {
    if (p && p->pressed(input)) return true;
  }
  return false;
}

bool GamepadManager::anyJustPressed(GamepadInputID input) const {
  for (const auto& p : pads_) {
    if (p && p->justPressed(input)) return true;
  }
  return false;
}

bool GamepadManager::anyJustReleased(GamepadInputID input) const {
  for (const auto& p : pads_) {
    if (p && p->justReleased(input)) return true;
  }
  // A pad unplugged this frame has already left pads_, but its releases must still be reported.
  for (const auto& p : leaving_) {
    if (p->justReleased(input)) return true;
  }
  return false;
}

void GamepadManager::beginFrame() {
  // Destroys the pads unplugged in the previous frame; pointers to them are invalid from here on.
  leaving_.clear();
  for (auto& p : pads_) {
    if (p) p->beginFrame();
  }
}

Gamepad* GamepadManager::connect(int padId) {
  if (padId < 0) return nullptr;
  // Growing the vector moves the owning pointers, not the pads, so Gamepad pointers held elsewhere
  // stay valid.
  if (padId >= static_cast<int>(pads_.size())) pads_.resize(static_cast<std::size_t>(padId) + 1);
  auto& slot = pads_[static_cast<std::size_t>(padId)];
  // Connecting an id twice returns the existing pad, with its state kept and no second signal.
  if (slot) return slot.get();
  slot = std::make_unique<Gamepad>(padId);
  // Set before the signal, so a listener may override it. Later changes of globalDeadZone do not
  // reach this pad.
  slot->deadZone = globalDeadZone;
  deviceConnected.dispatch(slot.get());
  return slot.get();
}

void GamepadManager::disconnect(int padId) {
  Gamepad* pad = getByID(padId);
  if (!pad) return;
  // A pad pulled out mid-press lets go of everything: a bow drawn with its trigger is loosed.
  pad->releaseAll();
  pad->connected = false;
  // Listeners still find the pad by its id and in lastActive, with its releases set.
  deviceDisconnected.dispatch(pad);
  if (lastActive == pad) lastActive = nullptr;
  // The move leaves the slot null, which frees the id for the next connect.
  leaving_.push_back(std::move(pads_[static_cast<std::size_t>(padId)]));
}

void GamepadManager::onButton(int padId, GamepadInputID button, bool down) {
  if (Gamepad* pad = getByID(padId)) {
    pad->onButton(button, down);
    if (pad->activeThisFrame()) lastActive = pad;
  }
}

void GamepadManager::onAxis(int padId, GamepadAxis axis, double value) {
  if (Gamepad* pad = getByID(padId)) {
    pad->onAxis(axis, value);
    // Noise inside the dead zone does not make this pad the last active one, unless it was already
    // active this frame.
    if (pad->activeThisFrame()) lastActive = pad;
  }
}

void GamepadManager::reset() {
  pads_.clear();
  leaving_.clear();
  // The pads are destroyed above, so the pointer would dangle.
  lastActive = nullptr;
}

}  // namespace flx
