// A headless game with a small arena state for the fighter tests: a flat floor and real key input.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/G.h"
#include "engine/core/Game.h"
#include "engine/core/Object.h"
#include "engine/core/State.h"
#include "engine/input/InputScript.h"
#include "engine/input/Key.h"
#include "engine/platform/ScriptPlayer.h"
#include "support/FixtureState.h"
#include "support/TestGame.h"

namespace fightertest {

// Stands in for the level: the shared fixture state, whose floor holds up the fighters put in
// `grounded` and whose onUpdate plays the play state's rules before the members move.
using ArenaState = qhtest::FixtureState;

class FighterGame {
 public:
  explicit FighterGame(std::uint64_t seed = 1234) : base(seed), game(*base.game) {
    flx::G::sound.clearLog();
  }

  // Switches to a new arena state and runs the frame that creates it.
  ArenaState* enter(std::function<void(ArenaState&)> onCreate = {}) {
    state = base.start<ArenaState>(std::move(onCreate));
    return state;
  }

  // A key event that reaches the game through the platform's event queue in the next frame.
  void key(flx::Key k, bool down) {
    flx::InputEvent e;
    e.frame = game.frame() + 1;
    e.kind = down ? flx::InputEvent::Kind::KEY_DOWN : flx::InputEvent::Kind::KEY_UP;
    e.key = k;
    flx::InputScript script;
    script.append(e);
    flx::platform::ScriptPlayer player(script);
    player.apply(e.frame);
  }
  // The left mouse button, the same way.
  void mouse(bool down) {
    flx::InputEvent e;
    e.frame = game.frame() + 1;
    e.kind = down ? flx::InputEvent::Kind::MOUSE_DOWN : flx::InputEvent::Kind::MOUSE_UP;
    flx::InputScript script;
    script.append(e);
    flx::platform::ScriptPlayer player(script);
    player.apply(e.frame);
  }
  void press(flx::Key k) { key(k, true); }
  void release(flx::Key k) { key(k, false); }
  // Down for exactly one frame.
  void tap(flx::Key k) {
    press(k);
    step();
    release(k);
  }
  void step(int frames = 1) { game.step(frames); }

  // How often a sound was started since the game began.
  static int timesPlayed(std::string_view path) {
    int n = 0;
    for (const auto& e : flx::G::sound.log()) n += e.path == path ? 1 : 0;
    return n;
  }

  qhtest::TestGame base;
  flx::Game& game;
  ArenaState* state = nullptr;
};

}  // namespace fightertest
