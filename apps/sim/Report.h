// The runner's report: one JSON object describing the run as it stands, read from the game's
// public state from outside. Each owner's fields sit under its own key ("player", "drone", ...).
#pragma once

#include <cstddef>
#include <vector>

#include <nlohmann/json.hpp>

namespace flx {
class Game;
struct SwitchRecord;
class Group;
}  // namespace flx
namespace ostrel {
class ArrowUi;
class Door;
class Drone;
class Enemy;
class Follower;
class Player;
}  // namespace ostrel
namespace ui {
class MenuNav;
}  // namespace ui

namespace sim {

using Json = nlohmann::ordered_json;

// The whole report: the run's own fields (frames, state, level, the run's `switches`, the log
// lines since `logStart`, sounds, camera, worldBounds), the menu screens' (menu, gamepadHelp), then the
// level's (see addLevelFields).
Json buildReport(const flx::Game& game, std::size_t logStart, const std::vector<flx::SwitchRecord>& switches);

// The level's fields, each null outside a level: map, layers, enemies, doors, ladders, player,
// drone, follower, arrows, hud, crown, spawn, clouds, scenery.
void addLevelFields(Json& report);

// One owner's entry, as the report shows it.
// Position, speed, health, the end flags, the animation, the ladder contact, the facing (-1 left,
// 1 right), and the bow in hand: its place among his bows, its name, its stock and its draw.
Json playerEntry(const ostrel::Player& jim);
// Position, speed, and the stock and draw of its own bow; null while the bird is home.
Json droneEntry(const ostrel::Drone* drone);
// Position and whether it shows; null without one.
Json followerEntry(const ostrel::Follower* follower);
Json enemyEntry(const ostrel::Enemy& enemy);
// Position and the drawn width's scale.
Json doorEntry(const ostrel::Door& door);
// The level's arrows by life stage, and the ones left in fighters among the level's members.
Json arrowsEntry(const flx::Group& level);
// The texts on show in the weapons display.
Json hudEntry(const ostrel::ArrowUi& display);
// The focus and every button with its look; null for a screen without a menu.
Json menuEntry(const ui::MenuNav* menu);

}  // namespace sim
