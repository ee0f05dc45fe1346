// Input scripts: "FRAME EVENT ARGS" lines (keys, mouse, pads, window) read from and written to text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/GamepadInputID.h"
#include "engine/input/Key.h"
#include "engine/input/Mouse.h"

namespace flx {

struct InputEvent {
  enum class Kind {
    KEY_DOWN,      // key
    KEY_UP,        // key
    MOUSE_MOVE,    // x, y (logical picture)
    MOUSE_DOWN,    // mouseButton
    MOUSE_UP,      // mouseButton
    MOUSE_WHEEL,   // value (steps)
    PAD_CONNECT,   // pad
    PAD_DISCONNECT,
    PAD_BUTTON_DOWN,  // pad, button
    PAD_BUTTON_UP,
    PAD_AXIS,      // pad, axis, value (-1..1, triggers 0..1)
    WINDOW_FOCUS_LOST,
    WINDOW_FOCUS_GAINED,
    WINDOW_RESIZE,  // x, y: the new window size
  };
  std::uint64_t frame = 0;  // applied at the start of this frame (1 = the first update)
  Kind kind = Kind::KEY_DOWN;
  Key key = Key::NONE;
  MouseButton mouseButton = MouseButton::LEFT;
  int x = 0;
  int y = 0;
  int pad = 0;
  GamepadInputID button = GamepadInputID::NONE;
  GamepadAxis axis = GamepadAxis::LEFT_X;
  double value = 0;
};

class InputScript final {
 public:
  // Bad lines are skipped, the rest kept: the first few traced ("input: NAME:LINE: problem"),
  // the others counted in one closing line ("input: NAME: … and 12 more bad lines").
  static InputScript parse(std::string_view text, std::string_view sourceName = "script");
  // nullopt (and a trace line) when the file cannot be read.
  static std::optional<InputScript> load(const std::string& path);

  // The line that stands for an event ("120 key down D").
  static std::string format(const InputEvent& e);
  std::string toText() const;
  bool save(const std::string& path) const;

  // Events in frame order (stable for one frame: file order).
  const std::vector<InputEvent>& events() const { return events_; }
  void append(const InputEvent& e);
  // The events of one frame.
  std::vector<InputEvent> eventsAt(std::uint64_t frame) const;
  std::uint64_t lastFrame() const;

 private:
  std::vector<InputEvent> events_;
};

}  // namespace flx
