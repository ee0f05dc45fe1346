// A real level played inside this process from a recorded input script, started through Main as
// the game starts it: the test steps it and looks at the objects themselves.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Main.h"
#include "PlayState.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/G.h"
#include "engine/core/Game.h"
#include "engine/input/InputScript.h"
#include "engine/platform/ScriptPlayer.h"
#include "ostrel/Player.h"
#include "support/TestGame.h"

namespace qhtest {

class LevelRun {
 public:
  // `script` is a path inside the repository, e.g. "tests/e2e/jim_level1.txt".
  LevelRun(int levelNumber, std::uint64_t seed, const std::string& script) {
    flx::GameConfig config;
    config.root = repoRoot();
    config.seed = seed;
    game = std::make_unique<flx::Game>(config);
    flx::G::sound.clearLog();
    auto loaded = flx::InputScript::load(repoRoot() + "/" + script);
    EXPECT_TRUE(loaded) << script;
    if (loaded) input = std::make_unique<flx::platform::ScriptPlayer>(std::move(*loaded));
    game->beforeFrame = [this](std::uint64_t frame) {
      if (input) input->apply(frame);
    };
    entry = std::make_unique<Main>(*game, [levelNumber] { return std::make_unique<PlayState>(levelNumber); });
  }
  // The level's one-shots must not outlive the audio device.
  ~LevelRun() { flx::G::sound.stopAll(); }

  // Runs up to and including `frame`.
  void runTo(std::uint64_t frame) {
    while (game->frame() < frame) game->step();
  }
  PlayState* level() const { return dynamic_cast<PlayState*>(flx::G::state()); }
  ostrel::Player* jim() const { return level() != nullptr ? level()->jim : nullptr; }
  // How often a sound was started since the run began.
  static int timesPlayed(std::string_view path) {
    const auto& log = flx::G::sound.log();
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const auto& e) { return e.path == path; }));
  }

  std::unique_ptr<flx::Game> game;
  std::unique_ptr<flx::platform::ScriptPlayer> input;
  std::unique_ptr<Main> entry;
};

}  // namespace qhtest
