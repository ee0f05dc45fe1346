// The kinds of map object a level may hold, in one table (see MapObjectTypes.h).
#include "MapObjectTypes.h"

namespace {

constexpr MapPropertyType PATROL_PROPERTIES[] = {{"enemy_name", "string", ""}};

// Colours by kind: greens for scenery, warm for fire, reds for the sword enemies and violet for
// the archers, gold for the objective, blues for what Jim climbs through and wades in.
constexpr MapObjectType TYPES[] = {
    {"campfire", MapObjectKind::CAMPFIRE, "objects", "#ffa040", 16, 16, MapPlacement::STANDING, true, {}},
    {"crown", MapObjectKind::CROWN, "objects", "#f0c848", 16, 32, MapPlacement::STANDING, false, {}},
    {"door", MapObjectKind::DOOR, "objects", "#b8844c", 24, 48, MapPlacement::OPENING, false, {}},
    {"enemy", MapObjectKind::ENEMY, "objects", "#e04838", 14, 30, MapPlacement::FIGHTER, false, {}},
    {"enemy_bow", MapObjectKind::ENEMY_BOW, "objects", "#c060f0", 14, 30, MapPlacement::FIGHTER, false, {}},
    {"ladder", MapObjectKind::LADDER, "objects", "#8ab8e0", 16, 64, MapPlacement::LADDER, false, {}},
    {"player", MapObjectKind::PLAYER, "objects", "#8cc450", 44, 32, MapPlacement::STANDING, false, {}},
    {"throne", MapObjectKind::THRONE, "objects", "#cc9a38", 32, 48, MapPlacement::STANDING, true, {}},
    {"tirefire", MapObjectKind::TIREFIRE, "objects", "#ff7030", 64, 32, MapPlacement::STANDING, true, {}},
    {"torch", MapObjectKind::TORCH, "objects", "#fff0a0", 16, 16, MapPlacement::HANGING, true, {}},
    {"tree", MapObjectKind::TREE, "objects", "#4a8a3a", 48, 64, MapPlacement::STANDING, true, {}},
    {"water", MapObjectKind::WATER, "objects", "#4a74b0", 64, 32, MapPlacement::AREA, false, {}},
    {"patrol", MapObjectKind::PATROL, "nodes", "#ffffff", 0, 0, MapPlacement::NODE, false, PATROL_PROPERTIES},
};

// The backdrop's map properties; the loader reads each as text, so the typed values the editor
// writes ("116", "#ff2a4070") read as they did untyped.
constexpr MapPropertyType MAP_PROPERTIES[] = {
    {"background", "string", ""}, {"base_offset", "int", "0"}, {"gradient_1", "color", ""},
    {"gradient_2", "color", ""},  {"offset", "int", "0"},
};

std::string attribute(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::span<const MapObjectType> MapObjectTypes::all() { return TYPES; }

std::span<const MapPropertyType> MapObjectTypes::mapProperties() { return MAP_PROPERTIES; }

const MapObjectType* MapObjectTypes::find(std::string_view name, std::string_view layer) {
  for (const MapObjectType& t : TYPES) {
    if (t.name == name && t.layer == layer) return &t;
  }
  return nullptr;
}

std::string MapObjectTypes::objectTypesXml() {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<objecttypes>\n";
  for (const MapObjectType& t : TYPES) {
    out += " <objecttype name=\"" + attribute(t.name) + "\" color=\"" + std::string(t.colour) + "\"";
    if (t.properties.empty()) {
      out += "/>\n";
      continue;
    }
    out += ">\n";
    for (const MapPropertyType& p : t.properties) {
      out += "  <property name=\"" + attribute(p.name) + "\" type=\"" + std::string(p.type) + "\" default=\"" +
             attribute(p.defaultValue) + "\"/>\n";
    }
    out += " </objecttype>\n";
  }
  out += "</objecttypes>\n";
  return out;
}

std::string MapObjectTypes::templateXml(const MapObjectType& t) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<template>\n <object";
  // A node is found by its name; everything else by its type.
  if (t.placement == MapPlacement::NODE) out += " name=\"" + attribute(t.name) + "\"";
  out += " type=\"" + attribute(t.name) + "\"";
  if (t.placement == MapPlacement::NODE) {
    out += ">\n  <properties>\n";
    for (const MapPropertyType& p : t.properties) {
      out += "   <property name=\"" + attribute(p.name) + "\" value=\"" + attribute(p.defaultValue) + "\"/>\n";
    }
    out += "  </properties>\n  <point/>\n </object>\n";
  } else {
    out += " width=\"" + std::to_string(t.width) + "\" height=\"" + std::to_string(t.height) + "\"/>\n";
  }
  out += "</template>\n";
  return out;
}
