// The report's level fields, read from the play state and the objects it holds.
#include <cstdio>

#include "LevelHook.h"
#include "PlayState.h"
#include "Report.h"
#include "engine/core/G.h"
#include "engine/core/Group.h"
#include "engine/core/TypedGroup.h"
#include "engine/text/BitmapText.h"
#include "engine/tiles/Tilemap.h"
#include "ostrel/Arrow.h"
#include "ostrel/ArrowUi.h"
#include "ostrel/Bow.h"
#include "ostrel/Campfire.h"
#include "ostrel/Character.h"
#include "ostrel/Cloud.h"
#include "ostrel/Crown.h"
#include "ostrel/Door.h"
#include "ostrel/Drone.h"
#include "ostrel/Enemy.h"
#include "ostrel/Follower.h"
#include "ostrel/Player.h"
#include "ostrel/Spawn.h"
#include "ostrel/StuckArrow.h"
#include "ostrel/Throne.h"
#include "ostrel/Tirefire.h"
#include "ostrel/Torch.h"
#include "ostrel/Tree.h"

namespace sim {
namespace {

// Members of `group` that are a T.
template <typename T>
int membersOf(const flx::Group& group) {
  // A cast of a null slot gives null, so empty slots add nothing. Types derived from T count too,
  // but groups inside the group are not searched.
  int n = 0;
  for (const flx::Basic* m : group.members()) n += dynamic_cast<const T*>(m) != nullptr ? 1 : 0;
  return n;
}

Json mapField(const PlayState& s) {
  if (s.mapPath.empty()) return nullptr;
  char colour[16];
  // Eight digits, so leading zeros stay: 0x00102030 becomes "#00102030". With its terminator that
  // is 10 of the 16 chars.
  std::snprintf(colour, sizeof colour, "#%08X", static_cast<unsigned>(s.mapBackground));
  return {{"file", s.mapPath}, {"width", s.mapWidth}, {"height", s.mapHeight}, {"background", colour}};
}

Json layersField(const PlayState& s) {
  // The collide map stands for all four: the loop below reads each one without a test, so the
  // other three must be set whenever this one is.
  if (s.levelCollide == nullptr) return nullptr;
  Json out = Json::array();
  const std::pair<const char*, const flx::Tilemap*> layers[] = {
      {"back", s.levelBack}, {"mid", s.levelMid}, {"front", s.levelFront}, {"collide", s.levelCollide}};
  for (const auto& [name, map] : layers) out.push_back({{"name", name}, {"cells", map->nonEmptyCount()}});
  return out;
}

// Counts filled slots whatever their type, unlike membersOf. No group gives null, an empty group
// 0, so a reader of the report can tell them apart.
Json countField(const flx::Group* group) {
  if (group == nullptr) return nullptr;
  int n = 0;
  for (const flx::Basic* m : group->members()) n += m != nullptr ? 1 : 0;
  return n;
}

}  // namespace

Json enemyEntry(const ostrel::Enemy& e) {
  return {{"name", e.name},          {"kind", e.kind()},         {"x", e.x},
          {"y", e.y},                {"health", e.health},       {"alive", e.alive},
          {"exists", e.exists},      {"detected", e.detected},   {"patrolling", e.patrolling},
          {"patrolPointIndex", e.patrolPointIndex}, {"alpha", e.alpha}};
}

Json doorEntry(const ostrel::Door& d) { return {{"x", d.x}, {"y", d.y}, {"scaleX", d.scale.x}}; }

namespace {

// Every member of `group` that is a T, in slot order: the doors in map order, the enemies still
// in the level (faded-out ones have left the group).
template <typename T, typename Entry>
Json listField(const flx::Group* group, Entry entry) {
  // No group gives null; a group without a single T gives an empty array.
  if (group == nullptr) return nullptr;
  Json out = Json::array();
  for (const flx::Basic* m : group->members()) {
    // The cast drops empty slots and other types, so a place in the array is not a slot number.
    if (const auto* item = dynamic_cast<const T*>(m)) out.push_back(entry(*item));
  }
  return out;
}

}  // namespace

Json playerEntry(const ostrel::Player& p) {
  Json out = {{"x", p.x},           {"y", p.y},           {"vx", p.velocity.x},
              {"vy", p.velocity.y}, {"health", p.health}, {"dead", p.dead},
              {"hasWon", p.hasWon}, {"anim", p.animation.name}, {"onLadder", p.isOnLadder},
              {"facing", p.scale.x < 0 ? -1 : 1}};
  // The arm may be something other than a bow, or nothing. The keys are written all the same, with
  // null for name, ammo and power, while "bow" still holds currentBow.
  const auto* bow = dynamic_cast<const ostrel::Bow*>(p.getArm());
  out["bow"] = p.currentBow;
  out["bowName"] = bow != nullptr ? Json(bow->getName()) : Json(nullptr);
  out["ammo"] = bow != nullptr ? Json(bow->getAmmo()) : Json(nullptr);
  out["power"] = bow != nullptr ? Json(bow->getPower()) : Json(nullptr);
  return out;
}

// The drone may be there without a bow; then ammo and power alone are null.
Json droneEntry(const ostrel::Drone* d) {
  if (d == nullptr) return nullptr;
  const ostrel::Bow* bow = d->getBow();
  return {{"x", d->x},
          {"y", d->y},
          {"vx", d->velocity.x},
          {"vy", d->velocity.y},
          {"ammo", bow != nullptr ? Json(bow->getAmmo()) : Json(nullptr)},
          {"power", bow != nullptr ? Json(bow->getPower()) : Json(nullptr)}};
}

Json followerEntry(const ostrel::Follower* f) {
  if (f == nullptr) return nullptr;
  return {{"x", f->x}, {"y", f->y}, {"visible", f->visible}};
}

// Two sources: the shared arrow group gives the first three counts, the level's own members give
// the stuck arrows.
Json arrowsEntry(const flx::Group& level) {
  int flying = 0, fading = 0, freeArrows = 0;
  // Without the group the three counts stay 0 rather than null.
  if (auto* arrows = ostrel::Character::getArrows()) {
    arrows->forEachOf([&](ostrel::Arrow& a) {
      // The tests run in this order and stop at the first that holds, so an arrow is counted once;
      // free means neither flying nor fading.
      if (a.flying()) ++flying;
      else if (a.fading()) ++fading;
      else ++freeArrows;
    });
  }
  return {{"flying", flying}, {"fading", fading}, {"free", freeArrows}, {"stuck", membersOf<ostrel::StuckArrow>(level)}};
}

Json hudEntry(const ostrel::ArrowUi& ui) {
  return {{"bowText", ui.bowText->text}, {"arrowText", ui.ammoText->text}};
}

namespace {

Json crownField(const ostrel::Crown* c) {
  if (c == nullptr) return nullptr;
  return {{"x", c->x}, {"y", c->y}, {"taken", c->isTaken()}};
}

Json spawnField(const ostrel::Spawn* p) {
  if (p == nullptr) return nullptr;
  return {{"x", p->x}, {"y", p->y}, {"width", p->width}, {"height", p->height}};
}

// The play state is itself a group, so its direct members are counted, once for each kind.
Json sceneryField(const PlayState& s) {
  return {{"tree", membersOf<ostrel::Tree>(s)},         {"torch", membersOf<ostrel::Torch>(s)},
          {"campfire", membersOf<ostrel::Campfire>(s)}, {"tirefire", membersOf<ostrel::Tirefire>(s)},
          {"throne", membersOf<ostrel::Throne>(s)}};
}

}  // namespace

void addLevelFields(Json& r) {
  const PlayState* s = currentPlayState();
  // These must be the same keys as the ones set below. A field added there and not here would be
  // absent from the report, instead of null, when no level runs.
  const char* const names[] = {"map",    "layers",   "enemies", "doors", "ladders", "player", "drone", "follower",
                               "arrows", "hud",      "crown",   "spawn", "clouds",  "scenery"};
  if (s == nullptr) {
    for (const char* name : names) r[name] = nullptr;
    return;
  }
  const ostrel::Player* jim = s->jim;
  r["map"] = mapField(*s);
  r["layers"] = layersField(*s);
  r["enemies"] = listField<ostrel::Enemy>(s->enemies, enemyEntry);
  r["doors"] = listField<ostrel::Door>(s->doors, doorEntry);
  r["ladders"] = countField(s->ladders);
  // Json(nullptr) rather than plain nullptr, so that both arms of the choice have one type.
  r["player"] = jim != nullptr ? playerEntry(*jim) : Json(nullptr);
  // Without Jim a null pointer is passed on, and droneEntry turns it into a null field; the
  // follower goes the same way.
  r["drone"] = droneEntry(jim != nullptr ? jim->getDrone() : nullptr);
  r["follower"] = followerEntry(jim != nullptr ? jim->droneFollower : nullptr);
  // The arrow group outlives a level that failed to load; only a built level's is its own.
  r["arrows"] = s->arrowUi != nullptr ? arrowsEntry(*s) : Json(nullptr);
  r["hud"] = s->arrowUi != nullptr ? hudEntry(*s->arrowUi) : Json(nullptr);
  r["crown"] = crownField(s->gameCrown);
  r["spawn"] = spawnField(s->gameSpawn);
  // A plain count, so a level without clouds gives 0; null is kept for no level at all.
  r["clouds"] = membersOf<ostrel::Cloud>(*s);
  r["scenery"] = sceneryField(*s);
}

}  // namespace sim
