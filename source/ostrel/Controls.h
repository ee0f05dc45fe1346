// The one mapping from keyboard, mouse and gamepad to game actions, device tracking and the aim.
#pragma once

#include <initializer_list>
#include <optional>

#include "engine/input/Gamepad.h"
#include "engine/input/GamepadInputID.h"
#include "engine/input/Key.h"
#include "engine/math/Point.h"

namespace ostrel {

class Controls final {
 public:
  Controls() = delete;

  static constexpr double AIM_DEADZONE = 0.2;
  static constexpr double AIM_OUTER_DEADZONE = 0.95;
  static constexpr double AIM_RELEASE_DROP = 0.25;
  static constexpr double AIM_RELEASE_HOLD = 0.1;  // seconds
  static constexpr double AIM_TURN_RATE_MIN = 8;   // per second
  static constexpr double AIM_TURN_RATE_MAX = 30;
  static constexpr double AIM_DISTANCE = 120;      // pixels

  // The aim point in world coordinates (updateAim overwrites it in place).
  static flx::Point aim;
  static bool usingGamepad;
  static bool gamepadAim;
  static std::optional<double> aimAngle;  // degrees, not wrapped
  static double aimHeldFor;               // seconds left of the release guard
  static double lastAimLength;

  // Braced lists, checked where they stand (every action is checked every frame; nothing is
  // copied to the heap for it).
  static bool pressed(std::initializer_list<flx::Key> keys, std::initializer_list<flx::GamepadInputID> buttons);
  static bool justPressed(std::initializer_list<flx::Key> keys, std::initializer_list<flx::GamepadInputID> buttons);

  static bool left(flx::Key key);
  static bool right(flx::Key key);
  static bool up(flx::Key key);
  static bool down(flx::Key key);

  static bool jump();
  static bool toggleDrone();
  static bool nextBow();
  static bool previousBow();
  static bool menu();
  static bool suicide();
  static bool fireJustPressed();
  static bool fireJustReleased();
  // The fire input is down at the end of this frame (a press and release within it is not).
  static bool firePressed();

  // Once per frame on the preUpdate signal: device tracking and the mouse pointer's visibility.
  static void update();
  static bool stickMoved(const flx::Gamepad& gamepad, flx::GamepadInputID stick);
  // The aim origin in world coordinates -> the shared aim point.
  static flx::Point& updateAim(double x, double y);
  static double readStickPush(double length);
  static void turnAim(double targetAngle, double push);

  // Back to the start-up values (the tests and the runner, which may start several games in one
  // process; the game itself never resets them).
  static void resetState();
};

}  // namespace ostrel
