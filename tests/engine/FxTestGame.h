// A headless game running one small state, for the effect tests.
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/G.h"
#include "engine/core/Game.h"
#include "engine/core/State.h"

namespace fxtest {

class FixtureState final : public flx::State {
 public:
  std::function<void(FixtureState&)> onCreate;
  // Runs in step 5 before the members update.
  std::function<void(FixtureState&)> onUpdate;

  void create() override {
    if (onCreate) onCreate(*this);
  }
  void update(double elapsed) override {
    if (onUpdate) onUpdate(*this);
    flx::State::update(elapsed);
  }
};

inline flx::GameConfig headlessConfig() {
  flx::GameConfig c;
  const char* root = std::getenv("QH_ROOT");
  c.root = root != nullptr ? root : ".";
  c.seed = 1234;
  c.preload = false;
  return c;
}

struct TestGame {
  flx::Game game{headlessConfig()};

  // Switches to a new fixture state and runs the frame whose step 2 creates it.
  FixtureState* enter(std::function<void(FixtureState&)> onCreate = {}) {
    auto s = std::make_unique<FixtureState>();
    s->onCreate = std::move(onCreate);
    FixtureState* raw = s.get();
    flx::G::switchState(std::move(s));
    game.step();
    return raw;
  }
};

}  // namespace fxtest
