// The kinds of map object a level may hold, in one table: the level loader, the map checker, the
// editor's object types and templates (written from it into assets/maps) and the map tools read it.
#pragma once

#include <span>
#include <string>
#include <string_view>

enum class MapObjectKind { CAMPFIRE, CROWN, DOOR, ENEMY, ENEMY_BOW, LADDER, PLAYER, THRONE, TIREFIRE, TORCH, TREE, WATER, PATROL };

// Where a designer puts an object of the kind, which is what the map checker holds it to.
enum class MapPlacement {
  STANDING,  // its bottom edge on a floor, in open space
  HANGING,   // anywhere
  OPENING,   // in an opening of the terrain, its bottom edge on the floor
  FIGHTER,   // its body appears 40 px above y, in open space, and drops onto the first floor below
  LADDER,    // from one tile above the floor it leads to, down to the floor at its foot
  AREA,      // a rectangle the tiles already show
  NODE,      // a point on the "nodes" layer
};

struct MapPropertyType {
  std::string_view name;
  std::string_view type;  // as the editor names it: "string", "int", "color", ...
  std::string_view defaultValue;
};

struct MapObjectType {
  std::string_view name;   // the object's type in the map (a node's is also its name)
  MapObjectKind kind;
  std::string_view layer;  // "objects" or "nodes"
  std::string_view colour;  // "#RRGGBB", how the editor draws it
  int width;                // the usual size in pixels (0 for a point)
  int height;
  MapPlacement placement;
  // Drawn behind Jim, so it must come before the "player" object.
  bool scenery;
  std::span<const MapPropertyType> properties;
};

class MapObjectTypes final {
 public:
  static std::span<const MapObjectType> all();
  // The type of that name on that layer (exact, case-sensitive, as the loader compares), or null.
  static const MapObjectType* find(std::string_view name, std::string_view layer = "objects");
  // The map properties the backdrop reads, typed as the editor shows them.
  static std::span<const MapPropertyType> mapProperties();
  // The editor's object types file (objecttypes.xml) and a type's template (.tx), as Tiled 1.8
  // writes them.
  static std::string objectTypesXml();
  static std::string templateXml(const MapObjectType& type);
};
