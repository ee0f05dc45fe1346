// One connected gamepad: button edges, axes with dead zones, the digital stick and trigger buttons.
#pragma once

#include <array>

#include "engine/input/GamepadInputID.h"
#include "engine/math/Point.h"

namespace flx {

enum class GamepadDeadZoneMode {
  INDEPENDENT_AXES,  // each axis below the dead zone reads 0
  CIRCULAR,          // a stick vector shorter than the dead zone reads (0, 0)
};

class Gamepad final {
 public:
  explicit Gamepad(int padId = 0) : id(padId) {}

  // ACCEPT and CANCEL answer for A and B; ANY for any button.
  bool pressed(GamepadInputID input) const;
  bool justPressed(GamepadInputID input) const;
  bool justReleased(GamepadInputID input) const;
  // Any button (not counting the digital stick buttons) went down this frame.
  bool anyJustPressed() const { return justPressed(GamepadInputID::ANY); }

  // A stick's value after the dead zone, each axis -1..1, y down.
  // LEFT_ANALOG_STICK or RIGHT_ANALOG_STICK; anything else gives (0, 0).
  Point getAnalogAxes(GamepadInputID stick) const;
  // The raw value as the device last reported it.
  double rawAxis(GamepadAxis axis) const { return axes_[static_cast<int>(axis)]; }

  int id = 0;
  bool connected = true;
  double deadZone = 0.15;
  GamepadDeadZoneMode deadZoneMode = GamepadDeadZoneMode::INDEPENDENT_AXES;

  // Fed by the platform's event pump (through the manager).
  void beginFrame();
  void onButton(GamepadInputID button, bool down);  // a physical button (A .. DPAD_RIGHT)
  void onAxis(GamepadAxis axis, double value);      // also drives the trigger and digital buttons
  void reset();
  // Every button let go (each held one with its release this frame) and every axis at rest.
  void releaseAll();
  // Whether anything changed this frame (a button edge or an axis move) — lastActive uses it.
  bool activeThisFrame() const { return active_; }

 private:
  struct State {
    bool down = false;
    bool pressedNow = false;
    bool releasedNow = false;
  };
  void setButton(int index, bool down);
  void refreshDerivedButtons();
  std::array<State, GAMEPAD_BUTTON_COUNT> buttons_{};
  std::array<double, GAMEPAD_AXIS_COUNT> axes_{};
  bool active_ = false;
};

}  // namespace flx
