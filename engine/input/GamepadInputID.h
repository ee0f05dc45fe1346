// Gamepad input IDs over SDL's game-controller layout, plus the analog stick IDs.
#pragma once

#include <optional>
#include <string_view>

namespace flx {

enum class GamepadInputID : int {
  NONE = -1,
  ANY = -2,  // any button, in the checks
  A = 0,     // south face button
  B,         // east
  X,         // west
  Y,         // north
  BACK,
  GUIDE,
  START,
  LEFT_STICK_CLICK,
  RIGHT_STICK_CLICK,
  LEFT_SHOULDER,
  RIGHT_SHOULDER,
  DPAD_UP,
  DPAD_DOWN,
  DPAD_LEFT,
  DPAD_RIGHT,
  LEFT_TRIGGER,   // pressed above half travel
  RIGHT_TRIGGER,
  LEFT_STICK_DIGITAL_UP,  // pressed when the left stick passes 0.5 that way
  LEFT_STICK_DIGITAL_DOWN,
  LEFT_STICK_DIGITAL_LEFT,
  LEFT_STICK_DIGITAL_RIGHT,
  RIGHT_STICK_DIGITAL_UP,
  RIGHT_STICK_DIGITAL_DOWN,
  RIGHT_STICK_DIGITAL_LEFT,
  RIGHT_STICK_DIGITAL_RIGHT,
  ACCEPT,  // the same button as A
  CANCEL,  // the same button as B
  LEFT_ANALOG_STICK,   // for getAnalogAxes / stick checks, not a button
  RIGHT_ANALOG_STICK,
};

// Buttons that have their own state (A .. RIGHT_STICK_DIGITAL_RIGHT).
inline constexpr int GAMEPAD_BUTTON_COUNT = static_cast<int>(GamepadInputID::RIGHT_STICK_DIGITAL_RIGHT) + 1;

// The raw axes of a pad, SDL's game-controller order. Sticks -1..1 (y down), triggers 0..1.
enum class GamepadAxis : int { LEFT_X = 0, LEFT_Y, RIGHT_X, RIGHT_Y, LEFT_TRIGGER, RIGHT_TRIGGER };
inline constexpr int GAMEPAD_AXIS_COUNT = 6;

// "A", "START", "DPAD_UP", ... (input script names); nullopt when unknown.
std::optional<GamepadInputID> gamepadInputFromName(std::string_view name);
std::string_view gamepadInputName(GamepadInputID id);
// "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger".
std::optional<GamepadAxis> gamepadAxisFromName(std::string_view name);
std::string_view gamepadAxisName(GamepadAxis axis);

}  // namespace flx
