// One pad's state: physical buttons, trigger and digital-stick buttons derived from the axes.
#include "engine/input/Gamepad.h"

#include <cmath>

namespace flx {
namespace {
// Half travel for triggers and the digital stick directions.
constexpr double DIGITAL_THRESHOLD = 0.5;
// Fifteen: A to DPAD_RIGHT are numbered 0 to 14. The two triggers follow at 15 and 16 and the
// stick directions at 17 to 24, so loops over ANY depend on the order of the enumerators.
constexpr int kPhysicalButtons = static_cast<int>(GamepadInputID::DPAD_RIGHT) + 1;

// Gives the index into buttons_, with ACCEPT and CANCEL folded onto A and B. NONE, ANY and the
// analog stick IDs give -1, which callers must test before indexing.
int resolve(GamepadInputID id) {
  if (id == GamepadInputID::ACCEPT) return static_cast<int>(GamepadInputID::A);
  if (id == GamepadInputID::CANCEL) return static_cast<int>(GamepadInputID::B);
  const int i = static_cast<int>(id);
  return i >= 0 && i < GAMEPAD_BUTTON_COUNT ? i : -1;
}
}  // namespace

// pressedNow counts as pressed too, so a tap that goes down and up again between two beginFrame
// calls is still seen for that frame.
bool Gamepad::pressed(GamepadInputID input) const {
  if (input == GamepadInputID::ANY) {
    // Indices 0 to 16. The digital stick directions are left out, so tilting a stick does not
    // answer for ANY.
    for (int i = 0; i < kPhysicalButtons + 2; ++i) {  // physical buttons and the triggers
      if (buttons_[static_cast<std::size_t>(i)].down || buttons_[static_cast<std::size_t>(i)].pressedNow) return true;
    }
    return false;
  }
  const int i = resolve(input);
  if (i < 0) return false;
  const auto& s = buttons_[static_cast<std::size_t>(i)];
  return s.down || s.pressedNow;
}

bool Gamepad::justPressed(GamepadInputID input) const {
  if (input == GamepadInputID::ANY) {
    for (int i = 0; i < kPhysicalButtons + 2; ++i) {
      if (buttons_[static_cast<std::size_t>(i)].pressedNow) return true;
    }
    return false;
  }
  const int i = resolve(input);
  // The sign test comes first, so an ID without a state of its own never indexes the array.
  return i >= 0 && buttons_[static_cast<std::size_t>(i)].pressedNow;
}

bool Gamepad::justReleased(GamepadInputID input) const {
  if (input == GamepadInputID::ANY) {
    for (int i = 0; i < kPhysicalButtons + 2; ++i) {
      if (buttons_[static_cast<std::size_t>(i)].releasedNow) return true;
    }
    return false;
  }
  const int i = resolve(input);
  return i >= 0 && buttons_[static_cast<std::size_t>(i)].releasedNow;
}

Point Gamepad::getAnalogAxes(GamepadInputID stick) const {
  GamepadAxis ax;
  GamepadAxis ay;
  if (stick == GamepadInputID::LEFT_ANALOG_STICK) {
    ax = GamepadAxis::LEFT_X;
    ay = GamepadAxis::LEFT_Y;
  } else if (stick == GamepadInputID::RIGHT_ANALOG_STICK) {
    ax = GamepadAxis::RIGHT_X;
    ay = GamepadAxis::RIGHT_Y;
  } else {
    return {};
  }
  Point v(rawAxis(ax), rawAxis(ay));
  if (deadZoneMode == GamepadDeadZoneMode::CIRCULAR) {
    // The length decides for both axes together. With a dead zone of 0.15, (0.12, 0.12) is about
    // 0.17 long and is kept whole here, while independent axes would read (0, 0).
    return v.length() < deadZone ? Point() : v;
  }
  if (std::abs(v.x) < deadZone) v.x = 0;
  if (std::abs(v.y) < deadZone) v.y = 0;
  // What passes the dead zone is not rescaled: the reading jumps from 0 straight to about 0.15.
  return v;
}

// Clears the edges but not `down`, so held buttons stay held. It has to run before the frame's
// events are fed in, or their edges would be lost.
void Gamepad::beginFrame() {
  for (auto& s : buttons_) {
    s.pressedNow = false;
    s.releasedNow = false;
  }
  active_ = false;
}

// Reporting the state a button already has makes no new edge and no activity. A press and a
// release in one frame leave both edges set. The index is not checked here.
void Gamepad::setButton(int index, bool down) {
  auto& s = buttons_[static_cast<std::size_t>(index)];
  if (s.down == down) return;
  s.down = down;
  (down ? s.pressedNow : s.releasedNow) = true;
  active_ = true;
}

void Gamepad::onButton(GamepadInputID button, bool down) {
  const int i = static_cast<int>(button);
  // Triggers and stick directions are refused because refreshDerivedButtons sets them from the
  // axes.
  if (i < 0 || i >= kPhysicalButtons) return;
  setButton(i, down);
}

void Gamepad::onAxis(GamepadAxis axis, double value) {
  const int i = static_cast<int>(axis);
  if (i < 0 || i >= GAMEPAD_AXIS_COUNT) return;
  // The old value is needed so that a stick returning to rest, say from 0.5 to 0.05, still counts
  // as activity.
  const double before = axes_[static_cast<std::size_t>(i)];
  axes_[static_cast<std::size_t>(i)] = value;
  // Noise inside the dead zone is not activity.
  if (std::abs(value) >= deadZone || std::abs(before) >= deadZone) active_ = true;
  // Must follow the store into axes_, which it reads back.
  refreshDerivedButtons();
}

// Works out all ten derived buttons on any axis event; setButton ignores those that did not
// change. The comparisons are strict, so exactly 0.5 is not pressed.
void Gamepad::refreshDerivedButtons() {
  using ID = GamepadInputID;
  auto set = [this](ID input, bool down) { setButton(static_cast<int>(input), down); };
  set(ID::LEFT_TRIGGER, rawAxis(GamepadAxis::LEFT_TRIGGER) > DIGITAL_THRESHOLD);
  set(ID::RIGHT_TRIGGER, rawAxis(GamepadAxis::RIGHT_TRIGGER) > DIGITAL_THRESHOLD);
  const double lx = rawAxis(GamepadAxis::LEFT_X);
  const double ly = rawAxis(GamepadAxis::LEFT_Y);
  const double rx = rawAxis(GamepadAxis::RIGHT_X);
  const double ry = rawAxis(GamepadAxis::RIGHT_Y);
  set(ID::LEFT_STICK_DIGITAL_LEFT, lx < -DIGITAL_THRESHOLD);
  set(ID::LEFT_STICK_DIGITAL_RIGHT, lx > DIGITAL_THRESHOLD);
  set(ID::LEFT_STICK_DIGITAL_UP, ly < -DIGITAL_THRESHOLD);
  set(ID::LEFT_STICK_DIGITAL_DOWN, ly > DIGITAL_THRESHOLD);
  set(ID::RIGHT_STICK_DIGITAL_LEFT, rx < -DIGITAL_THRESHOLD);
  set(ID::RIGHT_STICK_DIGITAL_RIGHT, rx > DIGITAL_THRESHOLD);
  set(ID::RIGHT_STICK_DIGITAL_UP, ry < -DIGITAL_THRESHOLD);
  set(ID::RIGHT_STICK_DIGITAL_DOWN, ry > DIGITAL_THRESHOLD);
}

void Gamepad::releaseAll() {
  // The derived buttons are released directly below, so the axes must be at rest too, or the next
  // refresh would press them again.
  axes_.fill(0);
  for (int i = 0; i < GAMEPAD_BUTTON_COUNT; ++i) setButton(i, false);
}

// Unlike releaseAll this leaves no release edges: held buttons simply vanish. The dead zone
// settings are kept.
void Gamepad::reset() {
  buttons_.fill({});
  axes_.fill(0);
  active_ = false;
}

}  // namespace flx
