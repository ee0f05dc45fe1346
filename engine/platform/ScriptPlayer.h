// Plays an input script as real SDL events: keys and mouse through the event queue, gamepads as
// SDL virtual joysticks opened as game controllers.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/RepeatedLines.h"
#include "engine/input/InputScript.h"

namespace flx::platform {

class ScriptPlayer final {
 public:
  explicit ScriptPlayer(InputScript script);
  ~ScriptPlayer();  // detaches its virtual joysticks
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  // Queues the events of `frame`; call it just before that frame's pumpEvents().
  void apply(std::uint64_t frame);
  // Queues one event now, whatever its frame (input made up as the game runs).
  void play(const InputEvent& e);
  const InputScript& script() const { return script_; }

 private:
  InputScript script_;
  std::size_t next_ = 0;
  std::vector<int> virtualPads_;  // SDL device index per script pad number (-1: none)
  // A script that never connects its pad names a few of its events; the count closes the run.
  RepeatedLines unconnected_{"events of pads that are not connected", "input: "};
};

}  // namespace flx::platform
