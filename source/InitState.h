// The game object's start-up: drawing quality, the software cursor, master volume, the input hook,
// and the first state.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/State.h"

namespace flx {
class Game;
}

class InitState final {
 public:
  using StateFactory = std::function<std::unique_ptr<flx::State>()>;

  // The state the game starts in.
  static std::unique_ptr<flx::State> firstState();

  // Runs the start-up on an engine game whose assets are loaded; `initial` builds the first state
  // (the headless runner passes its own for --level).
  explicit InitState(flx::Game& game, const StateFactory& initial = &InitState::firstState);

  // The cursor image's top-left sits this far from the pointer, so its hot spot is pixel (7, 7).
  static constexpr int CURSOR_OFFSET_X = -7;
  static constexpr int CURSOR_OFFSET_Y = -7;
};
