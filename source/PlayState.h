// The level screen: its groups, the map loading and the interaction rules of every frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Group.h"
#include "engine/core/RepeatedLines.h"
#include "engine/core/State.h"
#include "engine/tiles/TiledMap.h"
#include "engine/tiles/Tilemap.h"

namespace flx {
class Object;
}  // namespace flx

namespace ostrel {
class Arrow;
class ArrowUi;
class Background;
class Character;
class Crown;
class Player;
class Spawn;
class WinPointer;
}  // namespace ostrel

class PlayState final : public flx::State {
 public:
  // Records `level` in levelOn; the level is built by create().
  explicit PlayState(int level);

  // The level being played, 1 to 3; kept across state switches (a restart reads it).
  static int levelOn;

  void create() override;
  void update(double elapsed) override;
  // Overlap callback of an arrow and a member of arrowTargets: closed doors slow arrows and take
  // their push; an arrow hurts only a fighter of the other side.
  void hitArrowTarget(flx::Object* arrow, flx::Object* target);
  // The arrow's speed as damage, a stuck arrow left in the body, and the arrow gone at once. An
  // arrow standing still on either axis does nothing.
  void hitCharacter(ostrel::Arrow* arrow, ostrel::Character* character);

  // Map loading: the level's map file, if it has one, through loadMapFile.
  void loadMap(int level);
  // Everything loadMap does once the file is chosen (an asset path); tests load their own maps.
  void loadMapFile(std::string_view file);
  void spawnObjects(const flx::TiledObjectLayer& layer);
  void spawnObject(const flx::TiledObject& object);
  void loadNodes(const flx::TiledObjectLayer& layer);
  void loadNode(const flx::TiledObject& node);

  // The map file of a level, or "" for a level that has none.
  static std::string_view mapFile(int level);
  // A map property read as a whole number: white space first is skipped, an optional sign, "0x"
  // or "0X" then hexadecimal digits, else decimal; digits are read as far as they go and the
  // rest is ignored. No digit at all, or a number beyond 32 bits, is no value.
  static std::optional<int> parseInt(std::string_view text);

  // The backdrop, when the map's properties make one; its sprites are members, it is not.
  ostrel::Background* sceneBackground = nullptr;
  // Not members of the state: they only group things for the overlap tests.
  flx::Group* enemies = nullptr;
  flx::Group* ladders = nullptr;
  flx::Group* doors = nullptr;
  flx::Group* arrowTargets = nullptr;
  // Made by create() outside every level; the map's "crown" object places the crown and the
  // "player" object replaces the spawn and makes the pointer and the player.
  ostrel::Crown* gameCrown = nullptr;
  ostrel::Spawn* gameSpawn = nullptr;
  ostrel::WinPointer* winPointer = nullptr;

  // The player, made by the map's "player" object (the last one, if a map has several).
  ostrel::Player* jim = nullptr;
  // The weapons display, built for Jim.
  ostrel::ArrowUi* arrowUi = nullptr;

  flx::Tilemap* levelFront = nullptr;
  flx::Tilemap* levelMid = nullptr;
  flx::Tilemap* levelBack = nullptr;
  flx::Tilemap* levelCollide = nullptr;

  // What loadMap read, for the runner's report: the file, its size in tiles and its background.
  std::string mapPath;
  int mapWidth = 0;
  int mapHeight = 0;
  std::uint32_t mapBackground = 0;

 private:
  // A modder's map may hold thousands of the same mistake: a few lines name objects, one counts
  // the rest (written when loadMapFile ends).
  flx::RepeatedLines unknownTypes_{"objects of unknown types"};
  flx::RepeatedLines unnamedNodes_{"nodes not named patrol"};
  flx::RepeatedLines patrolWithoutEnemy_{"patrol points without an enemy_name"};
  flx::RepeatedLines patrolForNobody_{"patrol points naming an enemy the map lacks"};
  // A map whose problems were told this run, and is read again with the same bytes (a restart),
  // tells them no more.
  bool quiet_ = false;
  // Patrol points whose enemy was not there when they were read (its id and the name).
  std::vector<std::pair<int, std::string>> unmatchedPatrols_;
  void problem(flx::RepeatedLines& lines, std::string_view line);
};
