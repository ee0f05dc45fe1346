// A headless game for tests: dummy drivers, the repository's assets, scripted input by text.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/G.h"
#include "engine/core/Game.h"
#include "engine/core/Group.h"
#include "engine/core/State.h"
#include "engine/input/InputScript.h"
#include "engine/platform/ScriptPlayer.h"

namespace qhtest {

// How many of `group`'s members are a T.
template <typename T>
int membersOf(const flx::Group& group) {
  int n = 0;
  for (const flx::Basic* m : group.members()) n += dynamic_cast<const T*>(m) != nullptr ? 1 : 0;
  return n;
}

// Whether `object` sits in one of `group`'s slots, by address alone: safe to ask about an object
// that may have been freed since (Group::contains reads the object).
inline bool holds(const flx::Group& group, const void* object) {
  for (const flx::Basic* m : group.members()) {
    if (m == object) return true;
  }
  return false;
}

inline std::string repoRoot() {
  const char* root = std::getenv("QH_ROOT");
  return root ? root : ".";
}

class TestGame final {
 public:
  // `captureAudio`: the mixer works in step with the frames (platform/AudioCapture.h) instead of
  // on its own thread in real time; the test then calls mixFrame after each frame.
  explicit TestGame(std::uint64_t seed = 7, bool captureAudio = false) {
    flx::GameConfig config;
    config.root = repoRoot();
    config.seed = seed;
    config.platform.captureAudio = captureAudio;
    game = std::make_unique<flx::Game>(config);
    game->beforeFrame = [this](std::uint64_t frame) {
      if (player) player->apply(frame);
    };
  }
  ~TestGame() {
    player.reset();
    game.reset();
  }

  // Frame numbers in the script are absolute (frame 1 is the first step of this game).
  void script(const std::string& text) {
    player = std::make_unique<flx::platform::ScriptPlayer>(flx::InputScript::parse(text, "test"));
  }
  template <typename S, typename... Args>
  S* start(Args&&... args) {
    auto s = std::make_unique<S>(std::forward<Args>(args)...);
    S* raw = s.get();
    flx::G::switchState(std::move(s));
    game->step();
    return raw;
  }
  void step(int n = 1) { game->step(n); }

  std::unique_ptr<flx::Game> game;
  std::unique_ptr<flx::platform::ScriptPlayer> player;
};

}  // namespace qhtest
