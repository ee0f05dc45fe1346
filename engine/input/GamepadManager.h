// Every connected gamepad (flx::G::gamepads): any-pad checks, lastActive, hot-plugging.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/input/Gamepad.h"

namespace flx {

class GamepadManager final {
 public:
  // Connected pads, in id order.
  std::vector<Gamepad*> getActiveGamepads() const;
  int numActiveGamepads() const;
  // nullptr when that id is not connected.
  Gamepad* getByID(int padId) const;
  // The first connected pad, or nullptr.

  // Some connected pad has the input in that state.
  bool anyPressed(GamepadInputID input) const;
  bool anyJustPressed(GamepadInputID input) const;
  bool anyJustReleased(GamepadInputID input) const;

  // The pad that last had any input (nullptr when none did, or it was unplugged).
  Gamepad* lastActive = nullptr;
  // Dead zone given to pads as they connect.
  double globalDeadZone = 0.15;

  Signal<Gamepad*> deviceConnected;
  Signal<Gamepad*> deviceDisconnected;

  // Fed by the platform's event pump. Pad ids are small numbers, the lowest free on connect.
  void beginFrame();
  Gamepad* connect(int padId);
  void disconnect(int padId);
  void onButton(int padId, GamepadInputID button, bool down);
  void onAxis(int padId, GamepadAxis axis, double value);
  // Disconnects everything without signals (tests, shutdown).
  void reset();

 private:
  std::vector<std::unique_ptr<Gamepad>> pads_;  // index = id; nullptr when free
  // Pads unplugged this frame: kept until the next, so what they held is seen let go.
  std::vector<std::unique_ptr<Gamepad>> leaving_;
};

}  // namespace flx

namespace flx::G {
// Every connected gamepad.
inline GamepadManager gamepads;
}  // namespace flx::G
