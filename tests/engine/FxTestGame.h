// A headless game running one small state, for the effect tests.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/Game.h"
#include "engine/core/State.h"
#include "support/TestGame.h"

namespace fxtest {

class FixtureState final : public flx::State {
 public:
  explicit FixtureState(std::function<void(FixtureState&)> create = {})
      : onCreate(std::move(create)) {}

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

struct TestGame {
  qhtest::TestGame base{1234};
  flx::Game& game = *base.game;

  // Switches to a new fixture state and runs the frame whose step 2 creates it.
  FixtureState* enter(std::function<void(FixtureState&)> onCreate = {}) {
    return base.start<FixtureState>(std::move(onCreate));
  }
};

}  // namespace fxtest
