// The game's levels in one table: the level select, the play state and the runner all read it.
#pragma once

#include <span>
#include <string_view>

struct LevelEntry {
  int number;
  std::string_view mapFile;  // an asset path
  // Where the level's "Enter" button sits on the level-select picture: under its framed scene.
  int previewX;
  int previewY;
};

class Levels final {
 public:
  // Every level, in the order the level select offers them.
  static std::span<const LevelEntry> all();
  // The level of that number, or null for a number no level has.
  static const LevelEntry* find(int number);
};
