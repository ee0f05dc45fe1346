// The map checker: the engine reads the map as the game will, then every rule in turn.
#include "MapCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "MapObjectTypes.h"
#include "PlayState.h"
#include "RouteFinder.h"
#include "engine/core/RepeatedLines.h"
#include "engine/platform/Files.h"
#include "engine/tiles/TiledMap.h"
#include "engine/tiles/TmxData.h"
#include "ostrel/Background.h"
#include "ostrel/Enemy.h"

namespace {

using Rect = RouteFinder::Rect;
using Spot = RouteFinder::Spot;
// The tile's side in px, shared with the route finder. Several messages below spell it out as 16
// and have to change with it.
constexpr int T = RouteFinder::T;
// The game draws every level with this one tile set.
constexpr std::string_view GAME_TILESET_NAME = "level1_tiles";
constexpr std::string_view GAME_TILESET_IMAGE = "level1_tiles.png";
// Both the names the map must have and their order: checkLayers compares the map's whole list with
// this one.
const std::vector<std::string> LAYER_ORDER = {"back", "mid", "front", "collide", "objects", "nodes"};
// A sword enemy slides on about 12 px when it turns at a patrol point: keep a tile of floor.
constexpr int SWORD_SLIDE = 16;
constexpr int ENEMY_SIGHT = 70;    // px, between top-left corners (the enemies' own figures)
constexpr int ARCHER_SIGHT = 200;
// Cut to whole px, since object positions and the body tests below are whole numbers.
constexpr int SPAWN_LIFT = static_cast<int>(ostrel::Enemy::SPAWN_LIFT);
constexpr int ENEMY_W = ostrel::Enemy::BODY_WIDTH;
constexpr int ENEMY_H = ostrel::Enemy::BODY_HEIGHT;

// Not "quoted": with libc++, a std::string argument would find std::quoted by its namespace first.
std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// "object 23 "yard_guard" (enemy) at (385, 606)": how every message names an object.
std::string describe(const flx::TiledObject& o) {
  std::string out = "object " + std::to_string(o.id);
  if (!o.name.empty()) out += " " + inQuotes(o.name);
  if (!o.type.empty()) out += " (" + o.type + ")";
  return out + " at (" + std::to_string(o.x) + ", " + std::to_string(o.y) + ")";
}

// Gives the tile's column and row, then its top-left corner in px: cell(3, 5) is "tile (3, 5) at
// (48, 80)".
std::string cell(int column, int row) {
  return "tile (" + std::to_string(column) + ", " + std::to_string(row) + ") at (" + std::to_string(column * T) + ", " +
         std::to_string(row * T) + ")";
}

// The feet lie on the top edge of the floor tile, so the row named is the floor's, not the body's:
// x 100, feet 160 gives row 10, column 6.
std::string place(const Spot& s) {
  return "(" + std::to_string(s.x) + ", " + std::to_string(s.feet) + ") (feet on row " + std::to_string(s.feet / T) +
         ", column " + std::to_string(s.x / T) + ")";
}

// Starts with "; " so it can be put straight after a message, and is empty when no known word is
// near enough.
std::string suggestion(std::string_view word, const std::vector<std::string>& known) {
  const std::string best = MapCheck::nearest(word, known);
  return best.empty() ? "" : "; did you mean " + inQuotes(best) + "?";
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

bool isColour(std::string_view v) {
  // The length comes first, so v[0] is not read from an empty value. 7 is #RRGGBB, 9 is #AARRGGBB.
  if (v.size() != 7 && v.size() != 9) return false;
  if (v[0] != '#') return false;
  return std::all_of(v.begin() + 1, v.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// Checks one loaded map for one result: call run(), then finish(). It keeps references to both and
// pointers to objects inside the map, so the map must outlive it and stay unchanged. The lists and
// counts build up as the rules run, so a second map needs a new Checker.
class Checker final {
 public:
  Checker(const flx::TiledMap& map, MapCheck::Result& result) : map_(map), problems_(result.problems), result_(result) {}

  // The order matters. readObjects fills the lists that the later rules walk, and checkObjects
  // notes misspelt types and shared names, which checkRoute uses to keep quiet about what has been
  // said. Properties and the tile set do not depend on the layers, so they are checked even when
  // those are wrong.
  void run() {
    if (!map_.loaded()) return;
    const bool layersOk = checkLayers();
    checkProperties();
    checkTileset();
    // A missing or misnamed layer makes every later rule misfire; it alone is the problem.
    if (!layersOk) return;
    readObjects();
    checkObjects();
    checkNodes();
    checkRoute();
  }

 private:
  // Each rule (one call of this) names its first few finds; the rest are counted, and one line
  // after its last named one gives their number.
  // The rule is the line of the call: __builtin_LINE rather than std::source_location, which the
  // browser build's library (libc++ 14) does not have.
  void problem(std::string text, unsigned rule = __builtin_LINE()) {
    // The default argument takes the line of the caller, so calls on different lines count apart.
    // A helper such as countOf has one line for both its callers, so a missing player and a
    // missing crown share a count.
    Rule& r = rules_[rule];
    // Counted before the test, so `found` also holds the finds that are not named. If SHOWN were
    // 5, 12 finds would give 5 lines and a closing line for 7.
    if (++r.found > flx::RepeatedLines::SHOWN) return;
    problems_.push_back(std::move(text));
    // An index into problems_. It stays right because lines are only added at the end until
    // finish() runs.
    r.last = problems_.size() - 1;
  }

 public:
  // The closing lines of the rules that found more than they named.
  void finish() {
    // First gathers the closing lines with the place each belongs after, and inserts them later;
    // inserting at once would shift the `last` of the rules still to come.
    std::vector<std::pair<std::size_t, std::string>> closing;
    for (const auto& [line, r] : rules_) {
      if (r.found > flx::RepeatedLines::SHOWN) {
        closing.emplace_back(r.last, "\u2026 and " + flx::RepeatedLines::grouped(r.found - flx::RepeatedLines::SHOWN) +
                                         " more problems like the one above");
      }
      // Adds to the reader's own problems, which checkText has counted already. The closing lines
      // are not problems and are not counted.
      result_.total += r.found;
    }
    // From the back, so the earlier places stay where they were.
    std::sort(closing.begin(), closing.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [after, text] : closing) {
      // One past the last named find. With closing lines due after 2 and 6, the one at 7 goes in
      // first and the one at 3 still fits.
      problems_.insert(problems_.begin() + static_cast<std::ptrdiff_t>(after) + 1, std::move(text));
    }
  }

 private:
  struct Rule {
    std::size_t found = 0;
    // Where the rule's last named find stands in problems_.
    std::size_t last = 0;
  };
  std::map<std::uint_least32_t, Rule> rules_;

  bool checkLayers() {
    // The list may already hold the reader's problems, so the layers are right when it has not
    // grown, not when it is empty.
    const std::size_t before = problems_.size();
    if (map_.infinite) {
      problem("the map is infinite; the game needs a fixed size (Map > Map Properties > Infinite off, then save)");
      // Nothing else about the layers is looked at until the map has a fixed size.
      return false;
    }
    // Also makes the layers count as wrong, so the object and route rules, which measure in T, do
    // not run on such a map.
    if (map_.tileWidth != T || map_.tileHeight != T) {
      problem("tiles are " + std::to_string(map_.tileWidth) + " x " + std::to_string(map_.tileHeight) +
              ", the game draws 16 x 16");
    }
    std::vector<std::string> names;
    std::vector<std::string> suggested;  // a layer "missing" because it was misspelt is said once
    for (const flx::TiledLayer* layer : map_.allLayers()) {
      if (layer->type == flx::TiledLayerType::GROUP) {
        problem("layer " + inQuotes(layer->name) + " is a group; the game's layers sit at the top level");
        // The group's name is not noted, so a group called "mid" does not stand in for the mid
        // layer, which is reported missing if no other layer has the name.
        continue;
      }
      names.push_back(layer->name);
      const bool known = std::find(LAYER_ORDER.begin(), LAYER_ORDER.end(), layer->name) != LAYER_ORDER.end();
      if (!known) {
        // Kept so that the loop below does not also call the layer missing: "frnt" is one letter
        // from "front", so "front" goes on the suggested list.
        const std::string near = MapCheck::nearest(layer->name, LAYER_ORDER);
        problem("layer " + inQuotes(layer->name) + " is not one the game knows, so it is ignored" +
                suggestion(layer->name, LAYER_ORDER));
        if (!near.empty()) suggested.push_back(near);
        continue;
      }
      const bool wantsObjects = layer->name == "objects" || layer->name == "nodes";
      const bool isObjects = layer->type == flx::TiledLayerType::OBJECT;
      // The first test catches an object layer where tiles belong, or the reverse; the second
      // catches a layer that is neither kind under a tile layer's name.
      if (wantsObjects != isObjects || (!wantsObjects && layer->type != flx::TiledLayerType::TILE)) {
        problem("layer " + inQuotes(layer->name) + " must be " + (wantsObjects ? "an object layer" : "a tile layer"));
      }
    }
    for (const std::string& want : LAYER_ORDER) {
      if (std::count(names.begin(), names.end(), want) > 1) problem("there are two layers named " + inQuotes(want));
      const bool absent = std::find(names.begin(), names.end(), want) == names.end();
      if (absent && std::find(suggested.begin(), suggested.end(), want) == suggested.end()) {
        problem("layer " + inQuotes(want) + " is missing");
      }
    }
    // Compared when nothing else was found, since a missing or unknown layer would make the two
    // lists differ anyway.
    if (problems_.size() == before && names != LAYER_ORDER) {
      problem("layers are in the order " + joined(names) + "; the game needs " + joined(LAYER_ORDER));
    }
    return problems_.size() == before;
  }

  void checkProperties() {
    const flx::TiledProperties& p = map_.properties;
    for (const MapPropertyType& want : MapObjectTypes::mapProperties()) {
      // A missing property is said here; the checks below skip it, so it gives one problem.
      if (!p.contains(want.name)) {
        problem("map property " + inQuotes(want.name) + " is missing (the backdrop needs it)");
      }
    }
    if (p.contains("background") && p.get("background").empty()) problem("map property \"background\" is empty");
    for (const char* key : {"offset", "base_offset"}) {
      if (!p.contains(key)) continue;
      const std::string value = p.get(key);
      const std::optional<int> n = PlayState::parseInt(value);
      // The number is written back and compared, so spelling counts as well: "007" is refused,
      // because 7 is written "7".
      if (!n || std::to_string(*n) != value) {
        problem("map property " + inQuotes(key) + " = " + inQuotes(value) + " is not a whole number");
      }
    }
    // A value that does not parse is left to the rule above. A value equal to the strip's height
    // still passes.
    if (const std::optional<int> base = PlayState::parseInt(p.get("base_offset"));
        base && *base > ostrel::Background::TILE_HEIGHT) {
      problem("map property \"base_offset\" = " + std::to_string(*base) + " passes the strip's height (" +
              std::to_string(ostrel::Background::TILE_HEIGHT) +
              " px): the screen's bottom shows below the front strip; use at most " +
              std::to_string(ostrel::Background::TILE_HEIGHT));
    }
    for (const char* key : {"gradient_1", "gradient_2"}) {
      if (!p.contains(key)) continue;
      const std::string value = p.get(key);
      if (isColour(value)) continue;
      // contains() was true above, so there is a property to read the type from. The type picks
      // the advice: a colour property is set in the chooser, another is typed by hand.
      const flx::TiledProperty* typed = p.find(key);
      problem("map property " + inQuotes(key) + " = " + inQuotes(value) + " is not a colour: " +
              (typed->type == "color" ? "pick it again in Tiled's colour chooser (the file holds #AARRGGBB)"
                                      : "write #RRGGBB (or make it a colour property)"));
    }
  }

  void checkTileset() {
    // With no set, front() below would have nothing to return; with several it is not clear which
    // to compare. Either way the count is the one problem said.
    if (map_.tilesets.size() != 1) {
      problem("the map has " + std::to_string(map_.tilesets.size()) +
              " tile sets; the game draws every level with its one set, " + std::string(GAME_TILESET_NAME) +
              " (" + std::string(GAME_TILESET_IMAGE) + ", first gid 1)");
      return;
    }
    const flx::TiledTileset& set = map_.tilesets.front();
    // Keeps what follows the last slash. Without a slash find_last_of gives npos, and npos + 1
    // wraps to 0, so the whole path is the name.
    const std::string image = set.imagePath.substr(set.imagePath.find_last_of('/') + 1);
    if (image != GAME_TILESET_IMAGE) {
      problem("the tile set's image is " + inQuotes(image) + ", but the game draws every level with " +
              inQuotes(GAME_TILESET_IMAGE) + ": what the editor shows is not what the game shows");
    }
    if (set.name != GAME_TILESET_NAME) {
      problem("the tile set is named " + inQuotes(set.name) + "; the game's one set is " + inQuotes(GAME_TILESET_NAME));
    }
    if (set.firstGID != 1) problem("the tile set's first gid is " + std::to_string(set.firstGID) + "; the game's is 1");
    if (set.tileWidth != T || set.tileHeight != T) {
      problem("the tile set's tiles are " + std::to_string(set.tileWidth) + " x " + std::to_string(set.tileHeight) +
              "; the game cuts 16 x 16");
    }
  }

  // An object on the other object layer is said once and then checked as if it were on its own
  // one, so nothing that follows from the slip (its enemy without nodes, its nodes without an
  // enemy) is said again.
  void readObjects() {
    // Held back and added after the real nodes, so those keep their order in the file, which is
    // the order an enemy walks them.
    std::vector<const flx::TiledObject*> misplacedNodes;
    for (const flx::TiledLayer* layer : map_.allLayers()) {
      if (layer->type != flx::TiledLayerType::OBJECT) continue;
      const auto& group = static_cast<const flx::TiledObjectLayer&>(*layer);
      // checkLayers has made sure that the object layers are "objects" and "nodes", so one that is
      // not the first is the second.
      const bool onObjects = layer->name == "objects";
      for (const flx::TiledObject& o : group.objects) {
        if (onObjects && isNode(o)) {
          problem(describe(o) + " is on the wrong layer: it is on \"objects\", and patrol nodes belong on \"nodes\" "
                                "(move it there)");
          misplacedNodes.push_back(&o);
        } else if (!onObjects && typeOf(o) != nullptr) {
          problem(describe(o) + " is on the wrong layer: it is on \"nodes\", and " + o.type +
                  " objects belong on \"objects\" (move it there)");
          // "nodes" comes after "objects", so this object ends up behind the player in objects_.
          // The note keeps checkRoute from also reporting scenery as drawn over Jim.
          misplaced_.insert(&o);
          objects_.push_back(&o);
        } else {
          (onObjects ? objects_ : nodes_).push_back(&o);
        }
      }
    }
    nodes_.insert(nodes_.end(), misplacedNodes.begin(), misplacedNodes.end());
    for (const flx::TiledLayer* layer : map_.allLayers()) {
      if (layer->name == "collide" && layer->type == flx::TiledLayerType::TILE) {
        collide_ = static_cast<const flx::TiledTileLayer*>(layer);
      }
    }
  }

  // nullptr for a type the table does not have. sightOf and slideOf use the result untested and so
  // must be given enemies, which isEnemy has tested.
  static const MapObjectType* typeOf(const flx::TiledObject& o) { return MapObjectTypes::find(o.type); }
  // A patrol node by its type (the template's) or, untyped, by the name the game finds it by.
  static bool isNode(const flx::TiledObject& o) {
    return MapObjectTypes::find(o.type, "nodes") != nullptr || (o.type.empty() && o.name == "patrol");
  }
  static bool isEnemy(const flx::TiledObject& o) {
    const MapObjectType* t = typeOf(o);
    return t != nullptr && t->placement == MapPlacement::FIGHTER;
  }

  void checkObjects() {
    // The type names a designer may put on "objects", for the suggestions and the "known" lists.
    std::vector<std::string> known;
    for (const MapObjectType& t : MapObjectTypes::all()) {
      if (t.layer == "objects") known.emplace_back(t.name);
    }
    std::map<std::string, std::vector<const flx::TiledObject*>> names;
    for (const flx::TiledObject* o : objects_) {
      const MapObjectType* t = typeOf(*o);
      if (t == nullptr) {
        if (o->type.empty()) {
          problem(describe(*o) + " has no type, so the game makes nothing of it (known: " + joined(known) + ")");
        } else {
          problem(describe(*o) + " has type " + inQuotes(o->type) + ", which the game does not know" +
                  suggestion(o->type, known) + " (known: " + joined(known) + ")");
          // Stops checkRoute from calling the same object missing: type "crwon" notes "crown".
          // When no type is near an empty string goes in, which matches none of the types asked
          // for later.
          misspelt_.insert(MapCheck::nearest(o->type, known));
        }
        continue;
      }
      if (t->placement == MapPlacement::FIGHTER) {
        if (o->name.empty()) {
          problem(describe(*o) + " has no name; its patrol nodes find it by name");
        } else {
          // Nameless enemies are kept out, or two of them would count as sharing a name.
          names[o->name].push_back(o);
        }
      }
      const bool sized = t->kind == MapObjectKind::DOOR || t->kind == MapObjectKind::LADDER ||
                         t->kind == MapObjectKind::PLAYER || t->kind == MapObjectKind::CROWN ||
                         t->kind == MapObjectKind::WATER;
      // One side of zero is enough to be reported; the usual size in the message comes from the
      // table.
      if (sized && (o->width <= 0 || o->height <= 0)) {
        problem(describe(*o) + " has no size (its usual size is " + std::to_string(t->width) + " x " +
                std::to_string(t->height) + ")");
      }
    }
    for (const auto& [name, enemies] : names) {
      if (enemies.size() < 2) continue;
      // Remembered for checkEnemies, which cannot tell whose patrol a node of this name is and so
      // leaves those patrols alone.
      shared_.insert(name);
      std::string others;
      // Starts at 1 because the first enemy opens the message; one line covers the whole name.
      for (std::size_t i = 1; i < enemies.size(); ++i) others += (i > 1 ? " and " : "") + describe(*enemies[i]);
      problem(describe(*enemies.front()) + " has the same name as " + others + "; each patrol node of " +
              inQuotes(name) + " goes to all of them (give each enemy a name of its own)");
    }
  }

  void checkNodes() {
    // The tests form one chain, so a node gives at most one problem here. The properties of a node
    // with the wrong name are not looked at.
    for (const flx::TiledObject* n : nodes_) {
      if (n->name != "patrol") {
        problem(describe(*n) + " is named " + inQuotes(n->name) + "; the game only knows \"patrol\" nodes" +
                suggestion(n->name, {"patrol"}));
      } else if (!n->properties.contains("enemy_name")) {
        problem(describe(*n) + " has no enemy_name property");
      } else if (n->properties.get("enemy_name").empty()) {
        problem(describe(*n) + " has an enemy_name that is empty; write the name of the enemy that patrols here");
      }
    }
  }

  // gid 0 is an empty cell; whichever tile fills a collide cell, it is solid.
  bool solid(int column, int row) const { return collide_ != nullptr && collide_->gidAt(column, row) != 0; }

  // Counts the key objects, checks their order, then the ladders, then walks from the horse to the
  // crown and back. A step that the next ones build on returns early when it fails, so one mistake
  // does not bring a row of others.
  void checkRoute() {
    std::vector<const flx::TiledObject*> players, crowns;
    bool throne = false;
    // Positions in objects_, -1 for none. The list keeps the order of the file, so comparing two
    // positions tells which object comes first.
    int playerAt = -1;
    int firstEnemy = -1;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      const flx::TiledObject& o = *objects_[i];
      const MapObjectType* t = typeOf(o);
      if (t == nullptr) continue;
      if (t->kind == MapObjectKind::PLAYER) {
        players.push_back(&o);
        if (playerAt < 0) playerAt = static_cast<int>(i);
      }
      if (t->kind == MapObjectKind::CROWN) crowns.push_back(&o);
      if (t->kind == MapObjectKind::THRONE) throne = true;
      if (t->placement == MapPlacement::FIGHTER && firstEnemy < 0) firstEnemy = static_cast<int>(i);
    }
    countOf(players, "player", "the horse where Jim starts, standing on a floor");
    countOf(crowns, "crown", "standing on a floor where Jim wins it");
    if (!throne && !misspelt_.count("throne")) problem("no throne");
    // The first enemy is enough: if it comes after the player, so do the rest.
    if (firstEnemy >= 0 && playerAt >= 0 && firstEnemy < playerAt) {
      problem(describe(*objects_[static_cast<std::size_t>(firstEnemy)]) +
              " comes before the player object; an enemy needs Jim made first (move it below the player)");
    }
    if (playerAt >= 0) {
      // Starts just past the first player; scenery before him is drawn below Jim.
      for (std::size_t i = static_cast<std::size_t>(playerAt) + 1; i < objects_.size(); ++i) {
        const MapObjectType* t = typeOf(*objects_[i]);
        if (t != nullptr && t->scenery && !misplaced_.count(objects_[i])) {
          problem(describe(*objects_[i]) + " comes after the player and would be drawn over Jim (move it above him)");
        }
      }
    }
    // The two lists run side by side: ladder n of the route finder is ladderObjects[n], which is
    // how checkLadders names it.
    std::vector<Rect> ladders;
    std::vector<const flx::TiledObject*> ladderObjects;
    for (const flx::TiledObject* o : objects_) {
      const MapObjectType* t = typeOf(*o);
      if (t != nullptr && t->kind == MapObjectKind::LADDER) {
        ladders.push_back({o->x, o->y, o->width, o->height});
        ladderObjects.push_back(o);
      }
    }
    // The finder asks back through solid(), so collide_ must be set by now; readObjects has done
    // that.
    RouteFinder r([this](int c, int row) { return solid(c, row); }, map_.width, map_.height, ladders);
    // A ladder is sound or not whatever else the map holds; the route needs one horse and one crown.
    checkLadders(r, ladderObjects);
    // Already reported by countOf, or as a misspelt type. Without one start and one goal there is
    // no route to check.
    if (players.size() != 1 || crowns.size() != 1) return;

    const flx::TiledObject& p = *players.front();
    const flx::TiledObject& c = *crowns.front();
    // On foot, not on a ladder. The feet are at the rectangle's bottom: y 144 and height 16 give
    // 160, the top of row 10.
    const Spot start{false, p.x, p.y + p.height};
    if (!r.standable(start.x, start.feet)) {
      problem(describe(p) + ": Jim does not stand on a floor at the spawn (its bottom edge, y + height = " +
              std::to_string(p.y + p.height) + ", must lie on the top of a collide tile)");
      // A search from a place where Jim cannot stand would tell nothing about the map.
      return;
    }
    const Rect horse{p.x, p.y, p.width, p.height};
    const Rect crown{c.x, c.y, c.width, c.height};
    const RouteFinder::Spots out = r.reach({start});
    // All the places from which Jim touches the crown; the way back may start from any of them.
    std::vector<Spot> atCrown;
    for (const Spot& s : out) {
      if (RouteFinder::touches(s, crown)) atCrown.push_back(s);
    }
    if (atCrown.empty()) {
      problem(describe(c) + " cannot be reached from the spawn: the route stops at " + nearestTo(out, crown) +
              ", the nearest Jim gets");
      result_.summary = std::to_string(out.size()) + " places reached";
      // The way back, standing objects and enemies are not checked until the crown can be reached.
      return;
    }
    // Searched on its own, because a route need not work both ways: Jim can drop from a ledge that
    // he cannot get up to again.
    const RouteFinder::Spots back = r.reach(atCrown);
    if (std::none_of(back.begin(), back.end(), [&](const Spot& s) { return RouteFinder::touches(s, horse); })) {
      problem("the way back from " + describe(c) + " to the spawn is cut off: it stops at " + nearestTo(back, horse) +
              ", the nearest Jim gets to the horse");
    }
    checkStanding(r);
    std::set<std::string> astray;
    // Must run before checkAmbushes: it fills `astray` with the enemies whose patrol already has a
    // problem.
    checkEnemies(r, astray);
    checkAmbushes(r, astray);
    result_.summary = std::to_string(out.size()) + " places reachable, " + std::to_string(back.size()) +
                      " on the way back";
  }

  // "no player object" or "2 player objects: object 4 ... and object 9 ...".
  void countOf(const std::vector<const flx::TiledObject*>& found, const std::string& type, const std::string& where) {
    if (found.empty()) {
      // A misspelt one is said already.
      if (misspelt_.count(type)) return;
      problem("no " + type + " object: the map needs exactly one (" + where + "; the " + type + " template)");
    } else if (found.size() > 1) {
      std::string list;
      for (std::size_t i = 0; i < found.size(); ++i) list += (i == 0 ? "" : " and ") + describe(*found[i]);
      problem(std::to_string(found.size()) + " " + type + " objects, where the map needs exactly one: " + list);
    }
  }

  static std::string nearestTo(const RouteFinder::Spots& spots, const Rect& target) {
    const double tx = target.x + target.w / 2.0;
    const double ty = target.y + target.h / 2.0;
    const Spot* best = nullptr;
    double bestDistance = 0;
    for (const Spot& s : spots) {
      // The message names a floor, and a place on a ladder has none.
      if (s.ladder) continue;
      // Measured between centres: half a body right of x and half a body above the feet. Dividing
      // by 2.0 keeps the half px of odd sizes.
      const double d = std::hypot(s.x + RouteFinder::BODY_W / 2.0 - tx, s.feet - RouteFinder::BODY_H / 2.0 - ty);
      // Ties go to the smaller place, so the message is the same on every run.
      if (best == nullptr || d < bestDistance ||
          (d == bestDistance && (s.feet < best->feet || (s.feet == best->feet && s.x < best->x)))) {
        best = &s;
        bestDistance = d;
      }
    }
    // No place on foot was found, so the message falls back on the start.
    if (best == nullptr) return "the spawn";
    return place(*best) + ", " + std::to_string(static_cast<int>(std::lround(bestDistance))) + " px away";
  }

  // Three rules for each ladder: a floor at its foot, a way off at its top, and an open column
  // between. They do not depend on each other, so one ladder can break all three, with one line
  // for each.
  void checkLadders(RouteFinder& r, const std::vector<const flx::TiledObject*>& objects) {
    const std::vector<Rect>& ladders = r.ladders();
    for (std::size_t n = 0; n < ladders.size(); ++n) {
      const int i = static_cast<int>(n);
      const Rect& l = ladders[n];
      const std::string where = describe(*objects[n]);
      const int foot = l.y + l.h;
      bool onFloor = false;
      // A floor is the top of a tile, so a foot that is not a multiple of T cannot be on one.
      if (foot % T == 0) {
        // Tries the places where the body overlaps the ladder by at least 1 px. For a body and a
        // ladder both 16 px wide, with the ladder at x 64, that is 49 to 79.
        for (int px = l.x - RouteFinder::BODY_W + 1; px < l.x + l.w && !onFloor; ++px) {
          if (!r.standable(px, foot)) continue;
          // Standing there is not enough: he must be able to catch this ladder, not another one
          // beside it.
          for (int on : r.laddersAt(px, foot)) onFloor = onFloor || on == i;
        }
      }
      if (!onFloor) {
        problem(where + ": its foot (y + height = " + std::to_string(foot) +
                ") is not on a floor; its rectangle should end on the top of the floor it stands on");
      }
      const std::optional<Spot> top = r.ladderTop(i);
      bool off = false;
      // The climb must end with the feet on a tile's top, or there is no floor level to step onto.
      // Without a top place `off` stays false and the ladder is reported.
      if (top && (l.y + RouteFinder::LADDER_TOP_REACH) % T == 0) {
        for (int d : {-1, 1}) {
          // Looks up to four steps to the side. A wall ends that side, but the other is still
          // tried; a place that is open and has no floor does not end it.
          for (int k = 1; k <= 4; ++k) {
            const int nx = top->x + d * k * RouteFinder::STEP;
            if (r.blocked(nx, top->feet - RouteFinder::BODY_H)) break;
            if (r.standable(nx, top->feet)) {
              off = true;
              break;
            }
          }
        }
      }
      if (!off) {
        problem(where + ": Jim cannot step off at its top and is stranded there (its rectangle should reach one tile "
                        "above the floor it leads to)");
      }
      // Climbing, Jim is held to the ladder's column (its left edge, his width): that column must be
      // open from the foot to where the climb ends, or he jams under the floor.
      for (int feet = l.y + RouteFinder::LADDER_TOP_REACH; feet <= l.y + l.h; ++feet) {
        const double y = feet - RouteFinder::BODY_H;
        if (!r.blocked(l.x, y)) continue;
        // The cell may be absent, in which case the message names the map's edge.
        const auto cellAt = r.blockingCell(l.x, y);
        problem(where + ": the climb jams under " + (cellAt ? "the collide " + cell(cellAt->first, cellAt->second)
                                                            : std::string("the map's edge")) +
                "; the hole must line up with the ladder (Jim climbs at its left edge, 16 px wide)");
        // The feet are tried from the top down, so this is the highest jam; the next px would
        // mostly repeat it.
        break;
      }
    }
  }

  void checkStanding(const RouteFinder& r) {
    for (const flx::TiledObject* o : objects_) {
      const MapObjectType* t = typeOf(*o);
      // Hanging things, ladders, areas and enemies need no floor under them here; enemies are
      // dropped onto theirs in checkEnemies.
      if (t == nullptr || (t->placement != MapPlacement::STANDING && t->placement != MapPlacement::OPENING)) continue;
      // Said already: an object without a size has no bottom edge to stand on.
      if (o->width <= 0 && o->height <= 0 && t->width > 0) continue;
      const int bottomEdge = o->y + o->height;
      const int x0 = o->x / T;
      // The last column the object covers. x 40 and width 24 cover px 40 to 63, columns 2 and 3;
      // without the - 1 column 4 would count too. The max gives an object without width one
      // column.
      const int x1 = (o->x + std::max(o->width, 1) - 1) / T;
      const int top = o->y / T;
      const int bottom = bottomEdge / T;
      std::optional<std::pair<int, int>> inside;
      bool floor = false;
      for (int cx = x0; cx <= x1; ++cx) {
        // Stops above the bottom row, which is the floor itself: with a bottom edge of 160, rows
        // up to 9 must be open and row 10 carries the object.
        for (int cy = top; cy < bottom && !inside; ++cy) {
          if (r.isSolid(cx, cy)) inside = std::make_pair(cx, cy);
        }
        // One solid tile under the object is enough, so it may hang over an edge.
        floor = floor || r.isSolid(cx, bottom);
      }
      // One message at most, the worst first: an object inside the terrain is not also said to
      // miss its floor.
      if (inside) {
        problem(describe(*o) + " stands inside the terrain (the collide " + cell(inside->first, inside->second) + ")");
      } else if (bottomEdge % T != 0) {
        problem(describe(*o) + " does not stand on a floor: its bottom edge (y + height = " + std::to_string(bottomEdge) +
                ") is not on a tile's top");
      } else if (!floor) {
        problem(describe(*o) + " does not stand on a floor: nothing solid under it on row " + std::to_string(bottom));
      }
    }
  }

  // How the drop of an enemy ended: `spot` is empty when it fell out of the map.
  struct Landing {
    std::optional<Spot> spot;
    const flx::TiledObject* object;
  };

  // Where an enemy's body comes to stand: it appears SPAWN_LIFT above the object and drops, and
  // enemies do not catch ladders.
  static std::optional<Spot> landing(const RouteFinder& r, const flx::TiledObject& o) {
    // checkEnemies drops patrol nodes the same way, to learn which floor they are drawn over.
    return r.fly(o.x, o.y - SPAWN_LIFT, 0, 0, false);
  }

  static int sightOf(const flx::TiledObject& o) { return typeOf(o)->kind == MapObjectKind::ENEMY ? ENEMY_SIGHT : ARCHER_SIGHT; }
  // An archer has no slide, so walksItsPatrol skips the slide test for it.
  static int slideOf(const flx::TiledObject& o) { return typeOf(o)->kind == MapObjectKind::ENEMY ? SWORD_SLIDE : 0; }

  // Drops the enemies first, then ties the nodes to them by name, then walks the patrols. An enemy
  // with a find about its patrol goes into `astray`, so later steps do not report what follows
  // from it.
  void checkEnemies(const RouteFinder& r, std::set<std::string>& astray) {
    std::map<std::string, Landing> landed;
    // The names as first met in the file. `landed` sorts by name, so the last loop uses this list
    // to report in file order.
    std::vector<std::string> order;
    for (const flx::TiledObject* o : objects_) {
      if (!isEnemy(*o)) continue;
      const int bx = o->x;
      const int by = o->y - SPAWN_LIFT;
      const bool inside = r.blocked(bx, by) || r.blocked(bx, by + 10);
      if (inside) {
        const auto c = r.blockingCell(bx, by);
        problem(describe(*o) + ": its body appears inside the terrain at (" + std::to_string(bx) + ", " +
                std::to_string(by) + ")" + (c ? ", in the collide " + cell(c->first, c->second) : std::string()));
      }
      const std::optional<Spot> land = landing(r, *o);
      // An enemy that starts inside the terrain has been reported, so its fall is not.
      if (!land && !inside) problem(describe(*o) + " falls out of the map");
      if (!landed.count(o->name)) order.push_back(o->name);
      // A name met again replaces the earlier enemy. The patrol rules skip shared names, so it
      // does not matter to them which one is kept.
      landed[o->name] = Landing{land, o};
    }
    std::vector<std::string> enemyNames;
    for (const auto& [name, _] : landed) {
      // The names offered as corrections: a shared name would not tell the designer which enemy is
      // meant.
      if (!name.empty() && !shared_.count(name)) enemyNames.push_back(name);
    }
    const auto nameless = landed.find("");
    std::set<std::string> patrolled;
    std::map<std::string, std::vector<const flx::TiledObject*>> points;
    for (const flx::TiledObject* n : nodes_) {
      const std::string enemy = n->properties.get("enemy_name");
      // Both cases were reported by checkNodes.
      if (n->name != "patrol" || enemy.empty()) continue;
      const auto it = landed.find(enemy);
      if (it == landed.end()) {
        // Nodes left without their enemy next to a shared name are most likely the copy's.
        std::string hint = shared_.empty() ? suggestion(enemy, enemyNames)
                                           : "; is it one of the enemies named " + inQuotes(*shared_.begin()) + "?";
        // The last guess, when no name is near: an enemy without a name may be the one the node
        // was drawn for.
        if (hint.empty() && nameless != landed.end()) {
          hint = "; " + describe(*nameless->second.object) + " has no name: is it this one?";
        }
        problem(describe(*n) + " names no enemy: enemy_name " + inQuotes(enemy) + hint);
        continue;
      }
      // Noted before the skip below, so an enemy that fell out of the map is not also said to have
      // no patrol.
      patrolled.insert(enemy);
      // Which of the enemies of a shared name walks this patrol is anyone's guess: said already.
      if (!it->second.spot || shared_.count(enemy)) continue;
      points[enemy].push_back(n);
      // The enemy only walks to the point's x; a point drawn over another floor is a patrol
      // the designer will not see.
      const std::optional<Spot> under = landing(r, *n);
      const int feet = it->second.spot->feet;
      // A point with no floor below it passes here. Feet of 160 for the enemy and 240 for the
      // point would be rows 10 and 15, and are reported.
      if (under && under->feet != feet) {
        problem(describe(*n) + ", a patrol point of " + inQuotes(enemy) + ", is not on its walkable floor (row " +
                std::to_string(feet / T) + "): it is drawn over the floor of row " + std::to_string(under->feet / T));
        astray.insert(enemy);
      }
    }
    for (const auto& [enemy, nodes] : points) {
      if (astray.count(enemy)) continue;
      // `points` holds enemies that landed, so the spot can be read without a test.
      if (!walksItsPatrol(*landed[enemy].object, landed[enemy].spot->feet, nodes)) astray.insert(enemy);
    }
    for (const std::string& name : order) {
      // Nameless enemies are left out: no node could name them, and checkObjects has said so.
      if (!name.empty() && !patrolled.count(name)) {
        problem(describe(*landed[name].object) + " has no patrol points (nodes named \"patrol\" with enemy_name " +
                inQuotes(name) + ")");
      }
    }
  }

  // What stops an enemy's body walking its floor (feet at `feet`) from x `from` to x `to`, or "".
  // Where `wallsStop`, a wall ends the way harmlessly (a slide bumps into it and turns back).
  std::string obstacle(int from, int to, int feet, bool wallsStop = false) const {
    // The feet are on the tile's top edge, so this is the floor's row; the body takes the rows
    // above it.
    const int row = feet / T;
    const int d = to >= from ? 1 : -1;
    // Moves 1 px at a time and includes both ends: from 100 to 103 it tests 100, 101, 102 and 103.
    // When `from` equals `to`, that one place is tested.
    for (int x = from; x != to + d; x += d) {
      if (x < 0 || x + ENEMY_W > map_.width * T) return wallsStop ? "" : "the map's edge";
      const int c0 = RouteFinder::floorDiv(x, T);
      const int c1 = RouteFinder::floorDiv(x + ENEMY_W - 1, T);
      bool floor = false;
      for (int cx = c0; cx <= c1; ++cx) {
        // Near the map's top feet - ENEMY_H can be negative, where plain division rounds toward
        // zero: -5 / 16 is 0, not row -1.
        for (int cy = RouteFinder::floorDiv(feet - ENEMY_H, T); cy < row; ++cy) {
          if (solid(cx, cy)) return wallsStop ? "" : "a wall (the collide " + cell(cx, cy) + ")";
        }
        // One solid column holds the body up, so a gap counts once no part of the body is over
        // floor.
        floor = floor || solid(cx, row);
      }
      if (!floor) {
        // Names the column on the side the enemy walks toward.
        const int gap = d > 0 ? c1 : c0;
        return "a gap (no floor under column " + std::to_string(gap) + ", x " + std::to_string(gap * T) + " to " +
               std::to_string(gap * T + T - 1) + ")";
      }
    }
    return "";
  }

  // The enemy walks from where it lands to its first point, then round its points in file order;
  // a sword enemy slides on past each point it turns at, off the floor where that ends. The first
  // thing in its way is said.
  bool walksItsPatrol(const flx::TiledObject& enemy, int feet, const std::vector<const flx::TiledObject*>& nodes) {
    const std::string floor = " on its floor (row " + std::to_string(feet / T) + ")";
    int at = enemy.x;
    // A lone point has the walk to it and nothing more. Three points make four legs: landing to
    // first, first to second, second to third, and third back to first.
    const std::size_t legs = nodes.size() == 1 ? 1 : nodes.size() + 1;
    for (std::size_t i = 0; i < legs; ++i) {
      const flx::TiledObject& to = *nodes[i % nodes.size()];
      const std::string blocked = obstacle(at, to.x, feet);
      if (!blocked.empty()) {
        // i is at least 1 in the second text, so nodes[i - 1] is the point the leg starts from,
        // also on the last leg back to the first point.
        const std::string leg = i == 0 ? " cannot walk to its first patrol point, " + describe(to)
                                       : " cannot walk its patrol from " + describe(*nodes[i - 1]) + " to " + describe(to);
        problem(describe(enemy) + leg + ": " + blocked + " is in the way" + floor);
        return false;
      }
      const int slide = slideOf(enemy);
      // Walked from x 100 to a point at 200, a sword enemy is checked from 200 to 216, on the
      // right alone. A lone point at 200 is checked on both sides, 184 to 216.
      for (int dir : {-1, 1}) {
        // It turns at a point it walked to from one side, and sways about a lone point.
        const bool turns = nodes.size() == 1 || (to.x != at && (to.x > at) == (dir > 0));
        if (slide == 0 || !turns) continue;
        // With walls harmless, what can come back is a gap in the floor.
        const std::string past = obstacle(to.x, to.x + dir * slide, feet, true);
        if (past.empty()) continue;
        problem(describe(enemy) + " slides on about " + std::to_string(slide) + " px past its patrol point " +
                describe(to) + " as it turns there, into " + past + floor + ": keep the point a tile from it");
        return false;
      }
      // The next leg is measured from the point itself, not from where the slide would end.
      at = to.x;
    }
    return true;
  }

  void checkAmbushes(const RouteFinder& r, const std::set<std::string>& astray) {
    // The stretch of floor an enemy covers: its lowest and highest x, and the height of its feet.
    struct Span {
      int lo, hi, feet;
      const flx::TiledObject* object;
    };
    std::map<std::string, Span> spans;
    for (const flx::TiledObject* o : objects_) {
      if (!isEnemy(*o)) continue;
      const std::optional<Spot> land = landing(r, *o);
      std::vector<int> points;
      for (const flx::TiledObject* n : nodes_) {
        if (n->name == "patrol" && n->properties.get("enemy_name") == o->name) points.push_back(n->x);
      }
      // Nothing to measure; checkEnemies has reported the fall or the missing patrol.
      if (!land || points.empty()) continue;
      // The enemy walks to its first point from where it lands, so that place belongs to the
      // stretch.
      points.push_back(land->x);
      spans[o->name] = {*std::min_element(points.begin(), points.end()), *std::max_element(points.begin(), points.end()),
                        land->feet, o};
    }
    for (const auto& [name, s] : spans) {
      if (astray.count(name)) continue;
      const int sees = sightOf(*s.object);
      const int slide = slideOf(*s.object);
      for (std::size_t i = 0; i < r.ladders().size(); ++i) {
        const Rect& l = r.ladders()[i];
        // Concerns ladders whose climb ends at exactly the height of the enemy's floor.
        if (l.y + RouteFinder::LADDER_TOP_REACH != s.feet) continue;
        // From the ladder's left edge to the nearest x the enemy gets to, 0 when the ladder is
        // within the patrol. A sword patrol from 200 to 300 slides to 316; a ladder at 340 leaves
        // 24, under its sight of 70, and is reported. One at 400 leaves 84 and passes.
        const int gap = std::max({l.x - (s.hi + slide), (s.lo - slide) - l.x, 0});
        if (gap >= sees) continue;
        problem(describe(*s.object) + ": its patrol comes within " + std::to_string(gap) +
                " px of the top of the ladder at column " + std::to_string(l.x / T) + "; it sees Jim " +
                std::to_string(sees) + " px away and meets him as he climbs out (keep it farther)");
      }
    }
  }

  const flx::TiledMap& map_;
  // The same list as result_.problems, so what is added here is in the result at once.
  std::vector<std::string>& problems_;
  MapCheck::Result& result_;
  std::vector<const flx::TiledObject*> objects_;
  // In file order, with nodes found on the wrong layer last; patrols are walked in this order.
  std::vector<const flx::TiledObject*> nodes_;
  std::set<const flx::TiledObject*> misplaced_;  // on "nodes" though of the objects layer
  std::set<std::string> shared_;                  // enemy names more than one enemy has
  std::set<std::string> misspelt_;                // the types unknown types were taken for
  const flx::TiledTileLayer* collide_ = nullptr;
};

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Edits from one word to the other: a letter added, dropped, changed, or two swapped ("gaurd").
std::size_t editDistance(const std::string& a, const std::string& b) {
  // d[i][j] is the distance between the first i letters of `a` and the first j of `b`; the answer
  // is the last cell.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  // Against an empty word, the distance is the number of letters.
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // In turn: drop a letter of `a`, add one of `b`, or change one, which is free when the two
      // are equal.
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // Two swapped neighbours cost 1 instead of 2 changes, so "gaurd" is 1 away from "guard".
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

// Compares without regard to case and returns the known word as the table spells it, or an empty
// string when none is close or the word is already right.
std::string MapCheck::nearest(std::string_view word, const std::vector<std::string>& known) {
  const std::string w = lower(word);
  std::string best;
  std::size_t bestDistance = 0;
  for (const std::string& k : known) {
    const std::size_t d = editDistance(w, lower(k));
    // Strictly less, so of two words equally near the one earlier in the list wins.
    if (best.empty() || d < bestDistance) {
      best = k;
      bestDistance = d;
    }
  }
  // Farther than a third of the word is a different word, not a slip.
  const std::size_t allowed = std::max<std::size_t>(1, std::max(w.size(), best.size()) / 3);
  // For 5 letters 1 edit is allowed, for 9 letters 3. The last test uses the word as written, so
  // "Crown" is 0 edits from "crown" and still gets the suggestion.
  return !best.empty() && bestDistance <= allowed && best != word ? best : "";
}

// Puts the reader's problems first, then those of the rules. Works on text alone, so a map can be
// checked without a file; `path` names it in the messages.
MapCheck::Result MapCheck::checkText(std::string_view xml, const std::string& path) {
  Result result;
  flx::TiledMap map;
  map.loadFromText(xml, path);
  for (const std::string& p : map.problems()) {
    // The reader names the file first; every line here is already about that file.
    const std::string prefix = path + ": ";
    // rfind from position 0 tests whether the line begins with the prefix; another line is kept
    // whole.
    std::string line = p.rfind(prefix, 0) == 0 ? p.substr(prefix.size()) : p;
    // The reader names the attribute; a designer knows it by where the editor sets it.
    if (line.rfind("backgroundcolor=", 0) == 0) {
      line = "the map's background colour (" + line.substr(0, line.find(" is not")) +
             ") is not a colour: set it again in Tiled under Map > Map Properties > Background Color (the file holds "
             "#RRGGBB)";
    }
    result.problems.push_back(std::move(line));
  }
  // Set before the Checker runs, since finish() adds to it.
  result.total = result.problems.size();
  // Without a loaded map the reader's problems are the whole result.
  if (!map.loaded()) return result;
  Checker checker(map, result);
  checker.run();
  // Needed even when run() stopped early: it adds the finds to the total and puts in the closing
  // lines.
  checker.finish();
  return result;
}

MapCheck::Result MapCheck::checkFile(const std::string& path) {
  std::string why;
  const auto text = flx::files::read(path, why);
  // A file that cannot be read becomes a result with one problem, so run() reports it like a
  // faulty map and goes on.
  if (!text) return Result{{"cannot read the file (" + why + ")"}, "", 1};
  return checkText(*text, path);
}

// Goes through all the paths even after a failure and returns 1 if any map had a problem, 0
// otherwise.
int MapCheck::run(const std::vector<std::string>& paths, std::ostream& out) {
  bool failed = false;
  for (const std::string& path : paths) {
    const Result r = checkFile(path);
    if (r.problems.empty()) {
      out << path << ": sound level; " << r.summary << "\n";
      continue;
    }
    failed = true;
    // The total can be higher than the number of lines below, since finds past the named ones are
    // summed up in a closing line.
    out << path << ": " << r.total << (r.total == 1 ? " problem" : " problems") << "\n";
    for (const std::string& p : r.problems) out << "  problem: " << p << "\n";
  }
  out.flush();
  return failed ? 1 : 0;
}
