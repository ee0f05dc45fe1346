// A headless game running one small state, for the effect tests.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/Game.h"
#include "engine/core/State.h"
#include "support/FixtureState.h"
#include "support/TestGame.h"

namespace fxtest {

using FixtureState = qhtest::FixtureState;

struct TestGame {
  qhtest::TestGame base{1234};
  flx::Game& game = *base.game;

  // Switches to a new fixture state and runs the frame whose step 2 creates it.
  FixtureState* enter(std::function<void(FixtureState&)> onCreate = {}) {
    return base.start<FixtureState>(std::move(onCreate));
  }
};

}  // namespace fxtest
