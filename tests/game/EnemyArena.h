// The enemy tests' level stand-in: Jim and enemies on the fighters' flat arena floor, with the
// shared arrow group an archer shoots into.
#pragma once

#include <string>
#include <vector>

#include "FighterGame.h"
#include "engine/core/Make.h"
#include "engine/core/TypedGroup.h"
#include "ostrel/Arrow.h"
#include "ostrel/Character.h"
#include "ostrel/Enemy.h"
#include "ostrel/Player.h"

namespace enemytest {

using fightertest::ArenaState;
using fightertest::FighterGame;

// A body standing on the floor (y 300, 30 px tall) has its top at about this height.
constexpr double STANDING_Y = 270;

class EnemyArena {
 public:
  EnemyArena() = default;
  EnemyArena(const EnemyArena&) = delete;
  EnemyArena& operator=(const EnemyArena&) = delete;
  // The arrow group belongs to the arena's state; no later state may find it.
  ~EnemyArena() { ostrel::Character::arrowContainer = nullptr; }

  // Jim first (so he moves before the enemies, as in a level), then each enemy the callback makes.
  template <typename MakeEnemies>
  void enter(double jimX, MakeEnemies makeEnemies) {
    game.enter([&](ArenaState& s) {
      ostrel::Character::arrowContainer = flx::make<flx::TypedGroup<ostrel::Arrow>>();
      jim = flx::make<ostrel::Player>(jimX, STANDING_Y);
      s.add(jim);
      s.grounded.push_back(jim);
      makeEnemies(s);
      s.add(ostrel::Character::arrowContainer);
    });
  }

  // An enemy whose map object stands at (px, py), added to the arena and kept on its floor.
  template <typename Kind>
  Kind* spawn(ArenaState& s, double px, double py = STANDING_Y + 40, std::string name = "guard") {
    auto* e = flx::make<Kind>(jim, name, px, py);
    s.add(e);
    s.grounded.push_back(e);
    return e;
  }

  // Frames since the game began at which `path` was started.
  static std::vector<std::uint64_t> framesPlayed(std::string_view path) {
    std::vector<std::uint64_t> frames;
    for (const auto& e : flx::G::sound.log()) {
      if (e.path == path) frames.push_back(e.frame);
    }
    return frames;
  }

  FighterGame game;
  ostrel::Player* jim = nullptr;
};

}  // namespace enemytest
