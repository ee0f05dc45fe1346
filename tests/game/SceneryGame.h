// A headless game with a bare state for the scenery tests: objects made in its create(), optional
// rules run before its members update, and the play state of a real level when a test needs one.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "PlayState.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/G.h"
#include "engine/core/Log.h"
#include "engine/core/State.h"
#include "support/TestGame.h"

namespace scenerytest {

class SceneState final : public flx::State {
 public:
  SceneState(std::function<void(SceneState&)> make, std::function<void(SceneState&)> everyFrame)
      : onCreate(std::move(make)), rules(std::move(everyFrame)) {}

  std::function<void(SceneState&)> onCreate;
  std::function<void(SceneState&)> rules;

  void create() override {
    if (onCreate) onCreate(*this);
  }
  void update(double elapsed) override {
    if (rules) rules(*this);
    flx::State::update(elapsed);
  }
};

class SceneryGame {
 public:
  explicit SceneryGame(std::uint64_t seed = 7) : game(seed) {
    flx::log::setEcho(false);
    flx::log::clear();
    flx::G::sound.clearLog();
  }
  ~SceneryGame() {
    // Level music must not outlive the audio device.
    flx::G::sound.stopAll();
    flx::log::setEcho(true);
  }

  // Switches to a new bare state and runs the frame that creates it (and updates it once).
  SceneState* enter(std::function<void(SceneState&)> onCreate, std::function<void(SceneState&)> rules = {}) {
    return game.start<SceneState>(std::move(onCreate), std::move(rules));
  }
  PlayState* level(int n) { return game.start<PlayState>(n); }
  void step(int n = 1) { game.step(n); }

  qhtest::TestGame game;
};

}  // namespace scenerytest
