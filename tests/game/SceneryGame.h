// A headless game for the scenery tests: a small fixture state whose create() makes the objects
// under test and whose rules run before its members move, or the play state of a real level.
#pragma once

#include <functional>
#include <utility>

#include "PlayState.h"
#include "engine/FxTestGame.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/Log.h"
#include "support/TestGame.h"

namespace scenerytest {

using SceneState = fxtest::FixtureState;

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

  // Switches to a new fixture state and runs the frame that creates it; `rules` run from the
  // next frame on.
  SceneState* enter(std::function<void(SceneState&)> onCreate, std::function<void(SceneState&)> rules = {}) {
    SceneState* s = game.start<SceneState>(std::move(onCreate));
    s->onUpdate = std::move(rules);
    return s;
  }
  PlayState* level(int n) { return game.start<PlayState>(n); }
  void step(int n = 1) { game.step(n); }

  qhtest::TestGame game;
};

}  // namespace scenerytest
