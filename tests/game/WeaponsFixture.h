// A headless game running a bare level state with its arrow group, for the weapons tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/G.h"
#include "engine/core/Game.h"
#include "engine/core/Make.h"
#include "engine/core/State.h"
#include "engine/core/TypedGroup.h"
#include "engine/input/InputScript.h"
#include "engine/platform/ScriptPlayer.h"
#include "ostrel/Arrow.h"
#include "ostrel/Character.h"
#include "support/FixtureState.h"

namespace weapons_test {

// One game for the whole suite (starting SDL is the slow part); every test gets a fresh state.
class WeaponsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    flx::GameConfig config;
    const char* root = std::getenv("QH_ROOT");
    config.root = root ? std::string(root) : std::string(".");
    config.seed = 12345;
    config.preload = false;
    game = new flx::Game(config);
  }
  static void TearDownTestSuite() {
    // A game's end drops every preStateSwitch hook, the sound front end's included, so the
    // one-shots of a later game would outlive the mixer with live channels: stop them here.
    flx::G::sound.stopAll();
    delete game;
    game = nullptr;
    ostrel::Character::arrowContainer = nullptr;
  }
  void SetUp() override {
    game->beforeFrame = nullptr;
    script.reset();
    // What a level gives the weapons: the shared arrow group, made afresh and added to the state.
    flx::G::switchState(std::make_unique<qhtest::FixtureState>([](qhtest::FixtureState& s) {
      ostrel::Character::arrowContainer = flx::make<flx::TypedGroup<ostrel::Arrow>>();
      s.add(ostrel::Character::arrowContainer);
    }));
    game->step();
    flx::G::sound.clearLog();
  }
  void TearDown() override {
    game->beforeFrame = nullptr;
    script.reset();
  }

  // Real input events from script lines whose frame numbers count from the next frame (1).
  static void queueInput(std::string_view lines) {
    const flx::InputScript parsed = flx::InputScript::parse(lines, "test");
    flx::InputScript shifted;
    for (flx::InputEvent e : parsed.events()) {
      e.frame += game->frame();
      shifted.append(e);
    }
    script = std::make_unique<flx::platform::ScriptPlayer>(std::move(shifted));
    game->beforeFrame = [](std::uint64_t frame) { script->apply(frame); };
  }

  static void step(int frames = 1) { game->step(frames); }
  static flx::State& state() { return *flx::G::state(); }
  static flx::TypedGroup<ostrel::Arrow>& arrows() { return *ostrel::Character::arrowContainer; }

  // Arrows by life stage.
  static int countArrows(const std::function<bool(const ostrel::Arrow&)>& pick) {
    int n = 0;
    arrows().forEachOf([&](ostrel::Arrow& a) { n += pick(a) ? 1 : 0; });
    return n;
  }
  static int flying() { return countArrows([](const ostrel::Arrow& a) { return a.flying(); }); }
  static int fading() { return countArrows([](const ostrel::Arrow& a) { return a.fading(); }); }

  // How many times a sound was started since the test began.
  static int timesPlayed(const std::string& path) {
    int n = 0;
    for (const auto& e : flx::G::sound.log()) n += e.path == path ? 1 : 0;
    return n;
  }

  static inline flx::Game* game = nullptr;
  static inline std::unique_ptr<flx::platform::ScriptPlayer> script;
};

}  // namespace weapons_test
