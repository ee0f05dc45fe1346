// The game's entry object: builds the engine game for the window and runs start-up on it.
#pragma once

#include <memory>

#include "InitState.h"
#include "engine/core/Game.h"

class Main final {
 public:
  // The engine configuration of the real window (title, size, resizable, vsync off).
  static flx::GameConfig windowConfig();

  // Adds one InitState to the game (start-up runs in its constructor).
  explicit Main(flx::Game& game, const InitState::StateFactory& initial = &InitState::firstState);

 private:
  std::unique_ptr<InitState> init_;
};
