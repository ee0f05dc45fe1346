// Names of the gamepad input IDs and axes, as input scripts write them.
#include "engine/input/GamepadInputID.h"

namespace flx {
namespace {
// Translates in both directions between script names and the gamepad enums, by linear scan over
// constant tables. Matching is exact and case-sensitive, so "a" is unknown. Views handed back
// point at string literals and stay valid for the whole program. A new button needs its row in
// kInputs before scripts can read or write it.
struct NamedInput {
  std::string_view name;
  GamepadInputID id;
};
constexpr NamedInput kInputs[] = {
    {"A", GamepadInputID::A},
    {"B", GamepadInputID::B},
    {"X", GamepadInputID::X},
    {"Y", GamepadInputID::Y},
    {"BACK", GamepadInputID::BACK},
    {"GUIDE", GamepadInputID::GUIDE},
    {"START", GamepadInputID::START},
    {"LEFT_STICK_CLICK", GamepadInputID::LEFT_STICK_CLICK},
    {"RIGHT_STICK_CLICK", GamepadInputID::RIGHT_STICK_CLICK},
    {"LEFT_SHOULDER", GamepadInputID::LEFT_SHOULDER},
    {"RIGHT_SHOULDER", GamepadInputID::RIGHT_SHOULDER},
    {"DPAD_UP", GamepadInputID::DPAD_UP},
    {"DPAD_DOWN", GamepadInputID::DPAD_DOWN},
    {"DPAD_LEFT", GamepadInputID::DPAD_LEFT},
    {"DPAD_RIGHT", GamepadInputID::DPAD_RIGHT},
    {"LEFT_TRIGGER", GamepadInputID::LEFT_TRIGGER},
    {"RIGHT_TRIGGER", GamepadInputID::RIGHT_TRIGGER},
    {"LEFT_STICK_DIGITAL_UP", GamepadInputID::LEFT_STICK_DIGITAL_UP},
    {"LEFT_STICK_DIGITAL_DOWN", GamepadInputID::LEFT_STICK_DIGITAL_DOWN},
    {"LEFT_STICK_DIGITAL_LEFT", GamepadInputID::LEFT_STICK_DIGITAL_LEFT},
    {"LEFT_STICK_DIGITAL_RIGHT", GamepadInputID::LEFT_STICK_DIGITAL_RIGHT},
    {"RIGHT_STICK_DIGITAL_UP", GamepadInputID::RIGHT_STICK_DIGITAL_UP},
    {"RIGHT_STICK_DIGITAL_DOWN", GamepadInputID::RIGHT_STICK_DIGITAL_DOWN},
    {"RIGHT_STICK_DIGITAL_LEFT", GamepadInputID::RIGHT_STICK_DIGITAL_LEFT},
    {"RIGHT_STICK_DIGITAL_RIGHT", GamepadInputID::RIGHT_STICK_DIGITAL_RIGHT},
    {"ACCEPT", GamepadInputID::ACCEPT},
    {"CANCEL", GamepadInputID::CANCEL},
    {"LEFT_ANALOG_STICK", GamepadInputID::LEFT_ANALOG_STICK},
    {"RIGHT_ANALOG_STICK", GamepadInputID::RIGHT_ANALOG_STICK},
};
// Indexed by the numeric value of GamepadAxis, so the order must follow the enum: LEFT_TRIGGER is
// 4 and finds "lefttrigger". Swapping two entries would silently rename axes in both directions.
constexpr std::string_view kAxes[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger",
                                      "righttrigger"};
}  // namespace

std::optional<GamepadInputID> gamepadInputFromName(std::string_view name) {
  for (const auto& n : kInputs) {
    if (n.name == name) return n.id;
  }
  return std::nullopt;
}

// ACCEPT and CANCEL have values of their own and come back under those names, not as A and B. NONE
// and ANY have no row and give an empty view.
std::string_view gamepadInputName(GamepadInputID id) {
  for (const auto& n : kInputs) {
    if (n.id == id) return n.name;
  }
  return {};
}

std::optional<GamepadAxis> gamepadAxisFromName(std::string_view name) {
  for (int i = 0; i < GAMEPAD_AXIS_COUNT; ++i) {
    if (kAxes[i] == name) return static_cast<GamepadAxis>(i);
  }
  return std::nullopt;
}

std::string_view gamepadAxisName(GamepadAxis axis) {
  const int i = static_cast<int>(axis);
  // An enum can carry any int through a cast, so the index is checked first; 6 gives an empty view
  // instead of reading past the table.
  return i >= 0 && i < GAMEPAD_AXIS_COUNT ? kAxes[i] : std::string_view{};
}

}  // namespace flx
