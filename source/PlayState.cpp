// The level screen: its groups, the map loading and the interaction rules of every frame.
#include "PlayState.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "AssetPaths.h"
#include "InitState.h"
#include "Levels.h"
#include "MapObjectTypes.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/Assets.h"
#include "engine/core/G.h"
#include "engine/core/Log.h"
#include "engine/core/Make.h"
#include "engine/core/TypedGroup.h"
#include "engine/gfx/BitmapCache.h"
#include "engine/math/Angle.h"
#include "engine/tiles/Collision.h"
#include "engine/tiles/TmxData.h"
#include "helpers/VelocityHelpers.h"
#include "ostrel/Arrow.h"
#include "ostrel/ArrowUi.h"
#include "ostrel/Background.h"
#include "ostrel/Campfire.h"
#include "ostrel/Character.h"
#include "ostrel/Cloud.h"
#include "ostrel/Controls.h"
#include "ostrel/Crown.h"
#include "ostrel/Door.h"
#include "ostrel/Drone.h"
#include "ostrel/Enemy.h"
#include "ostrel/EnemyArcher.h"
#include "ostrel/EnemySword.h"
#include "ostrel/Ladder.h"
#include "ostrel/Player.h"
#include "ostrel/Spawn.h"
#include "ostrel/StuckArrow.h"
#include "ostrel/Team.h"
#include "ostrel/Throne.h"
#include "ostrel/Tirefire.h"
#include "ostrel/Tools.h"
#include "ostrel/Torch.h"
#include "ostrel/Tree.h"
#include "ostrel/WinPointer.h"

namespace {

void spawnDoor(PlayState& state, const flx::TiledObject& object) {
  auto* door = flx::make<ostrel::Door>(object.x, object.y, object.height);
  state.add(door);
  state.doors->add(door);
}

// Ladders are only ever overlapped, so they stay out of the state.
void spawnLadder(PlayState& state, const flx::TiledObject& object) {
  state.ladders->add(flx::make<ostrel::Ladder>(object.x, object.y, object.width, object.height));
}

// Scenery that is made at the object's place and only added to the state.
template <typename T>
void addAt(PlayState& state, const flx::TiledObject& o) {
  state.add(flx::make<T>(o.x, o.y));
}

// Overlap tests sweep from `last`, so an object set down somewhere new must start there too:
// otherwise its first frame sweeps all the way from where it was made.
void placeAt(flx::Object& object, const flx::TiledObject& o) {
  object.setPosition(o.x, o.y);
  object.last.set(o.x, o.y);
}

void placeCrown(PlayState& state, const flx::TiledObject& o) {
  placeAt(*state.gameCrown, o);
  state.add(state.gameCrown);
}

// The player, then the spawn horse at his place, then the pointer that later shows the way back.
void spawnPlayer(PlayState& state, const flx::TiledObject& o) {
  // Everything Jim brings (bar, blood, bird, bows) joins the state after what is there now.
  const std::size_t firstOfJim = state.members().size();
  // Made where the map puts him, so what he brings along (the bird at his side) starts there too.
  state.jim = flx::make<ostrel::Player>(o.x, o.y);
  placeAt(*state.jim, o);
  state.add(state.jim);
  // Made after him, but drawn behind him and all he brings: he starts standing over the horse,
  // and must be seen there.
  state.gameSpawn = flx::make<ostrel::Spawn>(o.x, o.y, o.width, o.height);
  state.insert(firstOfJim, state.gameSpawn);
  state.winPointer = flx::make<ostrel::WinPointer>(state.gameSpawn, state.jim);
  state.add(state.winPointer);
}

// Enemies join the group first: the patrol nodes find them there by name.
template <typename Kind>
void spawnEnemy(PlayState& state, const flx::TiledObject& object) {
  auto* enemy = flx::make<Kind>(state.jim, object.name, object.x, object.y);
  state.enemies->add(enemy);
  state.add(enemy);
}

// What each kind of object in the "objects" layer builds.
void spawnKind(PlayState& state, MapObjectKind kind, const flx::TiledObject& object) {
  switch (kind) {
    case MapObjectKind::CAMPFIRE: addAt<ostrel::Campfire>(state, object); return;
    case MapObjectKind::CROWN: placeCrown(state, object); return;
    case MapObjectKind::DOOR: spawnDoor(state, object); return;
    case MapObjectKind::ENEMY: spawnEnemy<ostrel::EnemySword>(state, object); return;
    case MapObjectKind::ENEMY_BOW: spawnEnemy<ostrel::EnemyArcher>(state, object); return;
    case MapObjectKind::LADDER: spawnLadder(state, object); return;
    case MapObjectKind::PLAYER: spawnPlayer(state, object); return;
    case MapObjectKind::THRONE: addAt<ostrel::Throne>(state, object); return;
    case MapObjectKind::TIREFIRE: addAt<ostrel::Tirefire>(state, object); return;
    case MapObjectKind::TORCH: addAt<ostrel::Torch>(state, object); return;
    case MapObjectKind::TREE: addAt<ostrel::Tree>(state, object); return;
    case MapObjectKind::WATER: return;  // the terrain shows it; nothing to build
    case MapObjectKind::PATROL: return;  // a node, never found on this layer
  }
}

}  // namespace

int PlayState::levelOn = 0;

PlayState::PlayState(int level) { levelOn = level; }

std::string_view PlayState::mapFile(int level) {
  const LevelEntry* entry = Levels::find(level);
  return entry != nullptr ? entry->mapFile : std::string_view{};
}

std::optional<int> PlayState::parseInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  long long value = 0;
  std::size_t digits = 0;
  for (; i < text.size(); ++i, ++digits) {
    const char c = text[i];
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) break;
    value = value * base + d;
    // Beyond 32 bits the number would wrap into a nonsense offset; treat it as no number.
    if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  if (digits == 0) return std::nullopt;
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) return std::nullopt;
  return static_cast<int>(value);
}

void PlayState::create() {
  enemies = flx::make<flx::Group>();
  ladders = flx::make<flx::Group>();
  doors = flx::make<flx::Group>();
  // Placeholders outside every level, not in the state: a map without a crown leaves it there.
  gameCrown = flx::make<ostrel::Crown>(-100, -100);
  gameSpawn = flx::make<ostrel::Spawn>(-100, -100, 0, 0);
  loadMap(levelOn);
  // Every level has its own arrows; the group of the last level went with its state.
  ostrel::Character::arrowContainer = flx::make<flx::TypedGroup<ostrel::Arrow>>();
  add(ostrel::Character::arrowContainer);
  arrowTargets = flx::make<flx::Group>();
  arrowTargets->add(doors);
  arrowTargets->add(enemies);
  if (jim != nullptr) {
    arrowTargets->add(jim);
    flx::G::camera.follow(jim, flx::FollowStyle::PLATFORMER, 1);
  }
  flx::G::camera.zoom = 1;
  auto* music = flx::G::sound.music;
  if (music == nullptr || !music->playing()) flx::G::sound.playMusic(AssetPaths::menu__mp3, 0.6);
  if (jim != nullptr) {
    arrowUi = flx::make<ostrel::ArrowUi>(jim);
    add(arrowUi);
  }
}

// The rules run in this fixed order; a step whose objects do not exist in this level (no
// player, no drone out) is skipped.
void PlayState::update(double elapsed) {
  using flx::Object;
  // 1. Enemies that have died and faded out leave the group; their slots stay empty.
  for (flx::Basic* enemy : enemies->members()) {
    if (enemy != nullptr && !enemy->alive && !enemy->exists) enemies->remove(enemy);
  }
  // 2. and 3. Enemies and Jim stand on the terrain.
  flx::G::collide(enemies, levelCollide);
  if (jim != nullptr) flx::G::collide(jim, levelCollide);
  // 4. The drone, while it is out, flies into walls like everything else.
  ostrel::Character* drone = jim != nullptr ? jim->getDrone() : nullptr;
  if (drone != nullptr) flx::G::collide(drone, levelCollide);
  // 5. Arrows against what they can hit.
  flx::TypedGroup<ostrel::Arrow>* arrows = ostrel::Character::getArrows();
  flx::G::overlap(arrows, arrowTargets, [this](Object* arrow, Object* target) { hitArrowTarget(arrow, target); });
  // 6. Walls: the arrow is pushed out of the wall first, then sticks there and fades. Without
  // terrain there is nothing to hit (a null second side would pair the arrows with each other).
  if (levelCollide != nullptr) {
    flx::G::collide(arrows, levelCollide, [](Object* arrow, Object*) {
      if (arrow->alive) arrow->kill();
    });
  }
  // 7. Ladders: the column of the one touched, then whether any is touched at all.
  if (jim != nullptr) {
    jim->onLadder(flx::G::overlap(jim, ladders, [this](Object* player, Object* ladder) {
      jim->ladderPosition(*player, *ladder);
    }));
  }
  // 8. to 10. Whoever passes through a door swings it with their horizontal speed.
  const auto pushDoor = [](Object* body, Object* door) { static_cast<ostrel::Door*>(door)->hitDoor(body->velocity.x); };
  if (drone != nullptr) flx::G::overlap(drone, doors, pushDoor);
  if (jim != nullptr) flx::G::overlap(jim, doors, pushDoor);
  flx::G::overlap(enemies, doors, pushDoor);
  if (jim != nullptr) {
    // 11. Home with the crown. It runs before the crown test, so a crown lying on the spawn wins
    // one frame after it is taken.
    if (flx::G::overlap(jim, gameSpawn) && gameCrown->isTaken()) jim->win();
    // 12. The crown; taking it shows the way back.
    if (flx::G::overlap(gameCrown, jim)) {
      gameCrown->takeCrown();
      winPointer->enable();
    }
  }
  // 13. Touching a live enemy hurts, every frame of the contact.
  if (jim != nullptr) {
    flx::G::overlap(jim, enemies, [this](Object*, Object* enemy) {
      if (enemy->alive) jim->takeDamage(100, 0);
    });
  }
  // 14. Now and then a cloud sets off from the left.
  if (ostrel::Tools::myRandom(0, 1000) == 1) add(flx::make<ostrel::Cloud>(-100, ostrel::Tools::myRandom(0, 200)));
  // 15. The switch waits for the next frame, so step 16 still runs in this one.
  if (ostrel::Controls::menu()) {
    flx::G::switchState(InitState::firstState());
    if (flx::G::sound.music != nullptr) flx::G::sound.music->stop();
  }
  // 16. Everything moves only now, so the rules above saw last frame's positions.
  flx::State::update(elapsed);
  // The bird's send-out or return may have changed the zoom in this update.
  if (sceneBackground != nullptr) sceneBackground->holdStripsOnScreen(flx::G::camera.zoom);
}

void PlayState::hitArrowTarget(flx::Object* arrowObject, flx::Object* target) {
  auto* arrow = dynamic_cast<ostrel::Arrow*>(arrowObject);
  if (arrow == nullptr || !arrow->alive) return;
  if (auto* door = dynamic_cast<ostrel::Door*>(target)) {
    // Only a door at or near closed stands in the way; it brakes the arrow and is pushed by it.
    if (door->scale.x >= -ostrel::Door::CLOSED_SCALE && door->scale.x <= ostrel::Door::CLOSED_SCALE) {
      arrow->velocity.x /= 1.2;
      arrow->velocity.y /= 1.2;
      door->hitDoor(arrow->velocity.x);
    }
    return;
  }
  if (target == jim) {
    if (arrow->getTeam() == ostrel::Team::ENEMY) hitCharacter(arrow, jim);
    return;
  }
  // Besides the doors and Jim, the targets are the enemies.
  if (auto* enemy = dynamic_cast<ostrel::Character*>(target)) {
    if (arrow->getTeam() == ostrel::Team::PLAYER && enemy->alive) hitCharacter(arrow, enemy);
  }
}

void PlayState::hitCharacter(ostrel::Arrow* arrow, ostrel::Character* character) {
  if (arrow->velocity.x == 0 || arrow->velocity.y == 0) return;
  const flx::Point from{arrow->x + arrow->origin.x, arrow->y + arrow->origin.y};
  const flx::Point to{character->x + character->origin.x, character->y + character->origin.y};
  // The blood sprays on in the direction of the shot.
  character->takeDamage(std::abs(helpers::VelocityHelpers::getTotalVelocity(arrow->velocity)),
                        flx::angle::between(from, to));
  add(flx::make<ostrel::StuckArrow>(character, arrow->x, arrow->y, arrow->angle));
  // No longer alive, so a second fighter overlapped in this same frame is spared.
  arrow->finishKill();
}

void PlayState::loadMap(int level) {
  const std::string_view file = mapFile(level);
  if (file.empty()) return;
  loadMapFile(file);
}

namespace {
// Each map file's problems are told once a run: a restart reads the same map again, and a
// broken one would repeat its block of lines every time. One entry a file (its bytes' hash),
// so the memory is that of the files, not of the restarts.
std::unordered_map<std::string, std::size_t>& toldMaps() {
  static std::unordered_map<std::string, std::size_t> told;
  return told;
}

// While one lives (and `on`), the log drops every line.
class QuietLog final {
 public:
  explicit QuietLog(bool on) : on_(on) {
    if (on_) before_ = flx::log::setGate([] { return false; });
  }
  ~QuietLog() {
    if (on_) flx::log::setGate(std::move(before_));
  }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  bool on_;
  std::function<bool()> before_;
};
}  // namespace

void PlayState::problem(flx::RepeatedLines& lines, std::string_view line) {
  if (!quiet_) lines.trace(line);
}

void PlayState::loadMapFile(std::string_view file) {
  mapPath = std::string(file);
  flx::TiledMap map;
  auto& told = toldMaps();
  const auto before = told.find(mapPath);
  std::optional<std::string> text;
  {
    QuietLog quiet(before != told.end());
    text = flx::assets::readText(file);
  }
  const std::size_t hash = text ? std::hash<std::string>{}(*text) : 0;
  quiet_ = before != told.end() && before->second == hash;
  // A file gone since it was told is told again.
  if (!quiet_ && !text && before != told.end()) text = flx::assets::readText(file);
  told[mapPath] = hash;
  // A missing file is reported by the asset reader; the level is then left empty.
  if (text) {
    QuietLog quiet(quiet_);
    map.loadFromText(*text, mapPath, flx::tmx::directoryOf(flx::assets::fullPath(file)));
  }
  mapWidth = map.width;
  mapHeight = map.height;
  mapBackground = map.backgroundColor;
  flx::G::camera.bgColor = flx::Color(map.backgroundColor);

  const flx::TiledProperties& p = map.properties;
  const std::string background = p.get("background");
  const std::optional<int> offset = parseInt(p.get("offset"));
  const std::optional<int> baseOffset = parseInt(p.get("base_offset"));
  if (!background.empty() && offset && baseOffset && p.contains("gradient_1") && p.contains("gradient_2")) {
    sceneBackground =
        flx::make<ostrel::Background>(background, *offset, *baseOffset, p.get("gradient_1"), p.get("gradient_2"));
    // A backdrop whose image was refused shows the check: it is not told as loaded.
    if (flx::G::bitmap.standsIn(background)) {
      flx::log::trace("Background " + background + " not loaded: its image cannot be read, the check stands in");
    } else {
      flx::log::trace("Background loaded " + background + " offset:" + std::to_string(*offset) +
                      " base offset:" + std::to_string(*baseOffset));
    }
  } else {
    flx::log::trace("Background load failed");
  }

  levelFront = flx::make<flx::Tilemap>();
  levelMid = flx::make<flx::Tilemap>();
  levelBack = flx::make<flx::Tilemap>();
  levelCollide = flx::make<flx::Tilemap>();
  // Decoration takes no part in collisions; the tiles take these flags when they are loaded.
  levelFront->allowCollisions = flx::Object::NONE;
  levelMid->allowCollisions = flx::Object::NONE;
  levelBack->allowCollisions = flx::Object::NONE;
  add(levelBack);
  add(levelMid);
  add(levelFront);
  add(levelCollide);

  // Layers inside group layers count as well: they are in file order, depth first.
  for (const flx::TiledLayer* layer : map.allLayers()) {
    if (layer->type == flx::TiledLayerType::TILE) {
      flx::Tilemap* target = layer->name == "collide" ? levelCollide
                             : layer->name == "front" ? levelFront
                             : layer->name == "mid"   ? levelMid
                             : layer->name == "back"  ? levelBack
                                                      : nullptr;
      if (target == nullptr) continue;
      const auto& tiles = static_cast<const flx::TiledTileLayer&>(*layer);
      target->loadMapFromArray(tiles.tileArray, tiles.width, tiles.height, AssetPaths::level1_tiles__png, 16, 16,
                               flx::AutoTiling::OFF, 1, 1, 1);
      // Every tile layer sets the limits again, so the last one in the file decides them.
      target->follow();
    } else if (layer->type == flx::TiledLayerType::OBJECT) {
      const auto& objects = static_cast<const flx::TiledObjectLayer&>(*layer);
      if (layer->name == "objects") spawnObjects(objects);
      if (layer->name == "nodes") loadNodes(objects);
    }
  }
  // Without one there is no Jim, no HUD and nothing to play; the level still runs, as it does
  // for a map that cannot be read.
  if (text && jim == nullptr && !quiet_) {
    flx::log::trace("Map " + mapPath + " has no player object: the level has no Jim");
  }
  for (const auto& patrol : unmatchedPatrols_) {
    // Not a structured binding: clang before 16 cannot capture one in a lambda (the browser build).
    const auto& id = patrol.first;
    const auto& name = patrol.second;
    const bool named = std::any_of(enemies->members().begin(), enemies->members().end(), [&name](flx::Basic* m) {
      const auto* enemy = dynamic_cast<const ostrel::Enemy*>(m);
      return enemy != nullptr && enemy->getName() == name;
    });
    if (!named) problem(patrolForNobody_, "Patrol point " + std::to_string(id) + " names enemy " + name + ", which the map does not have");
  }
  unmatchedPatrols_ = {};
  unknownTypes_.finish();
  unnamedNodes_.finish();
  patrolWithoutEnemy_.finish();
  patrolForNobody_.finish();
}

void PlayState::spawnObjects(const flx::TiledObjectLayer& layer) {
  for (const flx::TiledObject& object : layer.objects) spawnObject(object);
}

void PlayState::spawnObject(const flx::TiledObject& object) {
  if (const MapObjectType* t = MapObjectTypes::find(object.type)) {
    spawnKind(*this, t->kind, object);
    return;
  }
  // The object's own id, the one Tiled shows, so the modder can find it.
  problem(unknownTypes_, "Unknown map object type: " + object.type + " id:" + std::to_string(object.id));
}

void PlayState::loadNodes(const flx::TiledObjectLayer& layer) {
  for (const flx::TiledObject& node : layer.objects) loadNode(node);
}

void PlayState::loadNode(const flx::TiledObject& node) {
  if (node.name != "patrol") {
    problem(unnamedNodes_, "Could not load node " + std::to_string(node.id));
    return;
  }
  const std::string enemyName = node.properties.get("enemy_name");
  if (enemyName.empty()) {
    problem(patrolWithoutEnemy_, "Patrol point " + std::to_string(node.id) + " has no enemy_name");
    return;
  }
  // Every enemy of that name gets its own point; a name nobody has is most likely a misspelling.
  bool found = false;
  for (flx::Basic* member : enemies->members()) {
    auto* enemy = dynamic_cast<ostrel::Enemy*>(member);
    if (enemy != nullptr && enemy->getName() == enemyName) {
      enemy->addPatrolPoint(flx::Point(node.x, node.y));
      found = true;
    }
  }
  // Told once the whole map is read: the enemy may come later in the file (and then has no
  // point, as the game always had it, but is no misspelling).
  if (!found) unmatchedPatrols_.emplace_back(node.id, enemyName);
}
