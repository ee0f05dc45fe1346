// The game's levels in one table: the level select, the play state and the runner all read it.
#include "Levels.h"

#include "AssetPaths.h"

namespace {

constexpr LevelEntry LEVELS[] = {
    {1, AssetPaths::level1_map__tmx, 370, 270},
    {2, AssetPaths::level2_map__tmx, 130, 510},
    {3, AssetPaths::level3_map__tmx, 600, 510},
};

}  // namespace

std::span<const LevelEntry> Levels::all() { return LEVELS; }

const LevelEntry* Levels::find(int number) {
  for (const LevelEntry& level : LEVELS) {
    if (level.number == number) return &level;
  }
  return nullptr;
}
