// Levels for the runner: --level N starts the play state of level N, and the report describes it.
#include "LevelHook.h"

#include <cstdio>
#include <string>

#include "PlayState.h"
#include "engine/core/G.h"
#include "engine/core/Report.h"
#include "ostrel/ArrowUi.h"
#include "ostrel/Campfire.h"
#include "ostrel/Cloud.h"
#include "ostrel/Crown.h"
#include "ostrel/Door.h"
#include "ostrel/Drone.h"
#include "ostrel/Enemy.h"
#include "ostrel/Player.h"
#include "ostrel/Spawn.h"
#include "ostrel/Throne.h"
#include "ostrel/Tirefire.h"
#include "ostrel/Torch.h"
#include "ostrel/Tree.h"

namespace {

const PlayState* playState() { return dynamic_cast<const PlayState*>(flx::G::state()); }

int memberCount(const flx::Group* group) {
  int n = 0;
  if (group != nullptr) {
    for (const flx::Basic* m : group->members()) n += m != nullptr ? 1 : 0;
  }
  return n;
}

std::string mapField() {
  const PlayState* s = playState();
  if (s == nullptr || s->mapPath.empty()) return "null";
  char colour[16];
  std::snprintf(colour, sizeof colour, "#%08X", static_cast<unsigned>(s->mapBackground));
  return "{\"file\":" + flx::report::quote(s->mapPath) + ",\"width\":" + std::to_string(s->mapWidth) +
         ",\"height\":" + std::to_string(s->mapHeight) + ",\"background\":" + flx::report::quote(colour) + "}";
}

std::string layersField() {
  const PlayState* s = playState();
  if (s == nullptr || s->levelCollide == nullptr) return "null";
  std::string out = "[";
  const std::pair<const char*, const flx::Tilemap*> layers[] = {
      {"back", s->levelBack}, {"mid", s->levelMid}, {"front", s->levelFront}, {"collide", s->levelCollide}};
  for (const auto& [name, map] : layers) {
    if (out.size() > 1) out += ",";
    out += "{\"name\":" + flx::report::quote(name) + ",\"cells\":" + std::to_string(map->nonEmptyCount()) + "}";
  }
  return out + "]";
}

std::string countField(flx::Group* PlayState::*group) {
  const PlayState* s = playState();
  return s ? std::to_string(memberCount(s->*group)) : std::string("null");
}

std::string playerField() {
  const PlayState* s = playState();
  return s != nullptr && s->jim != nullptr ? s->jim->reportJson() : std::string("null");
}

// Every member of one of the level's groups that is a T, in slot order, as T reports itself:
// the doors in map order, the enemies still in the level (faded-out ones have left the group).
template <typename T>
std::string listField(flx::Group* PlayState::*group) {
  const PlayState* s = playState();
  if (s == nullptr || s->*group == nullptr) return "null";
  std::string out = "[";
  for (const flx::Basic* m : (s->*group)->members()) {
    const auto* item = dynamic_cast<const T*>(m);
    if (item == nullptr) continue;
    if (out.size() > 1) out += ",";
    out += item->reportJson();
  }
  return out + "]";
}

// The drone while it is out; null while the bird is home.
std::string droneField() {
  const PlayState* s = playState();
  const ostrel::Drone* d = s != nullptr && s->jim != nullptr ? s->jim->getDrone() : nullptr;
  return d != nullptr ? d->reportJson() : std::string("null");
}

std::string crownField() {
  const PlayState* s = playState();
  if (s == nullptr || s->gameCrown == nullptr) return "null";
  using flx::report::number;
  const ostrel::Crown& c = *s->gameCrown;
  return "{\"x\":" + number(c.x) + ",\"y\":" + number(c.y) + ",\"taken\":" + (c.isTaken() ? "true" : "false") + "}";
}

std::string spawnField() {
  const PlayState* s = playState();
  if (s == nullptr || s->gameSpawn == nullptr) return "null";
  using flx::report::number;
  const ostrel::Spawn& p = *s->gameSpawn;
  return "{\"x\":" + number(p.x) + ",\"y\":" + number(p.y) + ",\"width\":" + number(p.width) +
         ",\"height\":" + number(p.height) + "}";
}

// Members of the play state that are a T.
template <typename T>
int membersOf(const PlayState& s) {
  int n = 0;
  for (const flx::Basic* m : s.members()) n += dynamic_cast<const T*>(m) != nullptr ? 1 : 0;
  return n;
}

std::string cloudsField() {
  const PlayState* s = playState();
  return s ? std::to_string(membersOf<ostrel::Cloud>(*s)) : std::string("null");
}

std::string sceneryField() {
  const PlayState* s = playState();
  if (s == nullptr) return "null";
  return "{\"tree\":" + std::to_string(membersOf<ostrel::Tree>(*s)) +
         ",\"torch\":" + std::to_string(membersOf<ostrel::Torch>(*s)) +
         ",\"campfire\":" + std::to_string(membersOf<ostrel::Campfire>(*s)) +
         ",\"tirefire\":" + std::to_string(membersOf<ostrel::Tirefire>(*s)) +
         ",\"throne\":" + std::to_string(membersOf<ostrel::Throne>(*s)) + "}";
}

}  // namespace

void addLevelReportFields() {
  flx::report::addField("map", mapField);
  flx::report::addField("layers", layersField);
  flx::report::addField("enemies", [] { return countField(&PlayState::enemies); });
  flx::report::addField("enemyList", [] { return listField<ostrel::Enemy>(&PlayState::enemies); });
  flx::report::addField("doors", [] { return listField<ostrel::Door>(&PlayState::doors); });
  flx::report::addField("ladders", [] { return countField(&PlayState::ladders); });
  flx::report::addField("player", playerField);
  flx::report::addField("drone", droneField);
  ostrel::ArrowUi::addReportFields();
  flx::report::addField("crown", crownField);
  flx::report::addField("spawn", spawnField);
  flx::report::addField("clouds", cloudsField);
  flx::report::addField("scenery", sceneryField);
}

std::unique_ptr<flx::State> makeLevelState(int level) { return std::make_unique<PlayState>(level); }

int currentLevel() { return playState() ? PlayState::levelOn : 0; }
