// Game actions from the engine's input state, device tracking, and the smoothed stick aim.
#include "ostrel/Controls.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "engine/core/G.h"

namespace ostrel {

using flx::GamepadInputID;
using flx::Key;

flx::Point Controls::aim;
bool Controls::usingGamepad = false;
bool Controls::gamepadAim = false;
// Degrees, and empty until the first stick push. Mouse movement clears gamepadAim but leaves the
// old angle here, so turnAim checks both before turning from it.
std::optional<double> Controls::aimAngle;
double Controls::aimHeldFor = 0;
double Controls::lastAimLength = 0;

bool Controls::pressed(std::initializer_list<Key> keys, std::initializer_list<GamepadInputID> buttons) {
  if (flx::G::keys.anyPressed(std::span<const Key>(keys.begin(), keys.size()))) return true;
  for (GamepadInputID b : buttons) {
    if (flx::G::gamepads.anyPressed(b)) return true;
  }
  return false;
}

bool Controls::justPressed(std::initializer_list<Key> keys, std::initializer_list<GamepadInputID> buttons) {
  if (flx::G::keys.anyJustPressed(std::span<const Key>(keys.begin(), keys.size()))) return true;
  for (GamepadInputID b : buttons) {
    if (flx::G::gamepads.anyJustPressed(b)) return true;
  }
  return false;
}

bool Controls::left(Key key) {
  return pressed({key}, {GamepadInputID::DPAD_LEFT, GamepadInputID::LEFT_STICK_DIGITAL_LEFT});
}
bool Controls::right(Key key) {
  return pressed({key}, {GamepadInputID::DPAD_RIGHT, GamepadInputID::LEFT_STICK_DIGITAL_RIGHT});
}
bool Controls::up(Key key) {
  return pressed({key}, {GamepadInputID::DPAD_UP, GamepadInputID::LEFT_STICK_DIGITAL_UP});
}
bool Controls::down(Key key) {
  return pressed({key}, {GamepadInputID::DPAD_DOWN, GamepadInputID::LEFT_STICK_DIGITAL_DOWN});
}

// True for as long as the input is held, not just on the first frame; Character::jump ignores the
// repeats while the body is in the air.
bool Controls::jump() { return pressed({Key::SPACE}, {GamepadInputID::A, GamepadInputID::LEFT_TRIGGER}); }
bool Controls::toggleDrone() { return justPressed({Key::F}, {GamepadInputID::Y}); }
bool Controls::nextBow() { return justPressed({}, {GamepadInputID::RIGHT_SHOULDER}); }
bool Controls::previousBow() { return justPressed({}, {GamepadInputID::LEFT_SHOULDER}); }
bool Controls::menu() { return pressed({Key::ESCAPE}, {GamepadInputID::START}); }
bool Controls::suicide() { return pressed({Key::K}, {GamepadInputID::BACK}); }

bool Controls::fireJustPressed() {
  if (flx::G::mouse.justPressed()) return true;
  return justPressed({}, {GamepadInputID::RIGHT_TRIGGER});
}

bool Controls::fireJustReleased() {
  if (flx::G::mouse.justReleased()) return true;
  return flx::G::gamepads.anyJustReleased(GamepadInputID::RIGHT_TRIGGER);
}

bool Controls::firePressed() {
  if (flx::G::mouse.button(flx::MouseButton::LEFT).down) return true;
  for (const flx::Gamepad* pad : flx::G::gamepads.getActiveGamepads()) {
    // The frame in which a trigger is let go counts as released, so one pad never reports held and
    // released together.
    if (pad->pressed(GamepadInputID::RIGHT_TRIGGER) && !pad->justReleased(GamepadInputID::RIGHT_TRIGGER)) return true;
  }
  return false;
}

void Controls::update() {
  for (flx::Gamepad* pad : flx::G::gamepads.getActiveGamepads()) {
    // Set again each frame before the sticks are read, so a pad that becomes active later gets the
    // same dead zone shape.
    pad->deadZoneMode = flx::GamepadDeadZoneMode::CIRCULAR;
    if (pad->justPressed(GamepadInputID::ANY)) {
      usingGamepad = true;
    } else if (stickMoved(*pad, GamepadInputID::LEFT_ANALOG_STICK) ||
               stickMoved(*pad, GamepadInputID::RIGHT_ANALOG_STICK)) {
      usingGamepad = true;
    }
  }
  // Keyboard and mouse activity in the same frame win over the pad.
  if (flx::G::keys.justPressed(Key::ANY)) usingGamepad = false;
  if (flx::G::mouse.justMoved() || flx::G::mouse.justPressed()) usingGamepad = false;
  flx::G::mouse.visible = !usingGamepad;
}

bool Controls::stickMoved(const flx::Gamepad& gamepad, GamepadInputID stick) {
  return gamepad.getAnalogAxes(stick).length() > AIM_DEADZONE;
}

// Turns the stick's distance from centre into a push from 0 to 1, where 0 means leave the aim
// alone. It counts time down and compares with the previous call's length, so it should run once
// per frame.
double Controls::readStickPush(double length) {
  aimHeldFor = std::max(0.0, aimHeldFor - flx::G::elapsed);
  // A stick let go springs back past the centre; the guard keeps the aim from following it.
  if (length < lastAimLength - AIM_RELEASE_DROP) aimHeldFor = AIM_RELEASE_HOLD;
  // Stored even while the hold is running, so the next drop is measured from this frame's length.
  lastAimLength = length;
  if (length <= AIM_DEADZONE || aimHeldFor > 0) return 0;
  return std::min(1.0, (length - AIM_DEADZONE) / (AIM_OUTER_DEADZONE - AIM_DEADZONE));
}

void Controls::turnAim(double targetAngle, double push) {
  // Turns gradually only if the stick already has the aim; the first push, or one after the mouse
  // took over, snaps straight to the stick's angle.
  if (aimAngle && gamepadAim) {
    const double rate = AIM_TURN_RATE_MIN + (AIM_TURN_RATE_MAX - AIM_TURN_RATE_MIN) * push;
    // Exponential approach: the same feel at any update rate.
    const double k = 1 - std::exp(-rate * flx::G::elapsed);
    // The shortest signed turn, from -180 up to but not including 180. From -170 to 170 the
    // difference is 340; adding 540 gives 880, which leaves 160, and minus 180 is -20, so the aim
    // crosses the half-turn instead of swinging 340 degrees back. The added 540 keeps the outer
    // fmod's input positive.
    const double d = std::fmod(std::fmod(targetAngle - *aimAngle, 360.0) + 540.0, 360.0) - 180.0;
    aimAngle = *aimAngle + d * k;
  } else {
    aimAngle = targetAngle;
    gamepadAim = true;
  }
}

// Returns the shared aim point itself, so the next call overwrites what an earlier caller still
// refers to.
flx::Point& Controls::updateAim(double x, double y) {
  // Checked before the stick, so a push in the same frame takes the aim back. A click without
  // movement hides nothing from the stick: it clears usingGamepad in update but leaves gamepadAim
  // as it is.
  if (flx::G::mouse.justMoved()) gamepadAim = false;
  if (flx::Gamepad* pad = flx::G::gamepads.lastActive) {
    const flx::Point stick = pad->getAnalogAxes(GamepadInputID::RIGHT_ANALOG_STICK);
    const double push = readStickPush(stick.length());
    if (push > 0) turnAim(std::atan2(stick.y, stick.x) * 180 / std::numbers::pi, push);
  }
  // With the stick at rest the last angle stays in force, and the point keeps its distance from
  // (x, y) as that origin moves.
  if (gamepadAim) {
    const double a = aimAngle.value_or(0) * std::numbers::pi / 180;
    aim.set(x + std::cos(a) * AIM_DISTANCE, y + std::sin(a) * AIM_DISTANCE);
  } else {
    aim.set(flx::G::mouse.x, flx::G::mouse.y);
  }
  return aim;
}

void Controls::resetState() {
  aim.set(0, 0);
  usingGamepad = false;
  gamepadAim = false;
  aimAngle.reset();
  aimHeldFor = 0;
  lastAimLength = 0;
}

}  // namespace ostrel
