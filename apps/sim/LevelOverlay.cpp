// The F3 overlay: the level's working parts in outline over the picture.
#include "LevelOverlay.h"

#include <cmath>
#include <numbers>

#include "LevelHook.h"
#include "MapObjectTypes.h"
#include "PlayState.h"
#include "engine/core/G.h"
#include "engine/core/Group.h"
#include "engine/gfx/Renderer.h"
#include "engine/text/BitmapText.h"
#include "engine/tiles/Tilemap.h"
#include "ostrel/Crown.h"
#include "ostrel/Door.h"
#include "ostrel/Enemy.h"
#include "ostrel/EnemyArcher.h"
#include "ostrel/Ladder.h"
#include "ostrel/Player.h"
#include "ostrel/Spawn.h"

namespace {

// A map object type's colour as the editor draws it (the game's object types table).
flx::Color editorColour(std::string_view type, std::string_view layer = "objects") {
  const MapObjectType* t = MapObjectTypes::find(type, layer);
  return t != nullptr ? flx::Color::fromString(t->colour).value_or(flx::Color::WHITE) : flx::Color::WHITE;
}

const flx::Color SOLID(0x60E03030u);
const flx::Color LADDER = editorColour("ladder");
const flx::Color CLIMB = LADDER.withAlpha(0x40);
const flx::Color DOOR = editorColour("door");
const flx::Color ROUTE = editorColour("patrol", "nodes");
const flx::Color SWORD = editorColour("enemy");
const flx::Color ARCHER = editorColour("enemy_bow");
const flx::Color SPAWN = editorColour("player");
const flx::Color CROWN = editorColour("crown");
const flx::Color JIM(0xFFFFFFFFu);
// Every mark has a dark rim, so it reads over any sky or wall the designer paints (a red sky
// swallows the red and violet marks otherwise).
const flx::Color RIM(0xFF101018u);
const flx::Color SOLID_EDGE(0xFFFF6060u);
// Jim's width: the column he is held to while he climbs starts at the ladder's left edge.
constexpr double CLIMB_WIDTH = 16;

flx::Point screen(double x, double y) { return flx::G::camera.toScreen(x, y); }

void fill(double x, double y, double w, double h, flx::Color c) {
  const flx::Point p = screen(x, y);
  flx::render::fillRect(flx::Rect(p.x, p.y, w, h), c);
}

void frame(double x, double y, double w, double h, flx::Color c) {
  fill(x, y, w, 1, c);
  fill(x, y + h - 1, w, 1, c);
  fill(x, y, 1, h, c);
  fill(x + w - 1, y, 1, h, c);
}

// The outline in its colour, rimmed outside and inside.
void outline(double x, double y, double w, double h, flx::Color c) {
  frame(x - 1, y - 1, w + 2, h + 2, RIM);
  if (w > 2 && h > 2) frame(x + 1, y + 1, w - 2, h - 2, RIM);
  frame(x, y, w, h, c);
}

// A 2 px line with a rim below and right of it; `dash` px on, `dash` off.
void line(double x0, double y0, double x1, double y1, flx::Color c, double dash = 0) {
  const double length = std::hypot(x1 - x0, y1 - y0);
  const int steps = std::max(1, static_cast<int>(length));
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i <= steps; ++i) {
      if (dash > 0 && std::fmod(i, dash * 2) >= dash) continue;
      const double t = static_cast<double>(i) / steps;
      const double x = x0 + (x1 - x0) * t;
      const double y = y0 + (y1 - y0) * t;
      if (pass == 0) {
        fill(x, y, 3, 3, RIM);
      } else {
        fill(x, y, 2, 2, c);
      }
    }
  }
}

// A closed ring 2 px wide (a pixel for every step round it), rimmed inside and out.
void circle(double cx, double cy, double r, flx::Color c) {
  const int steps = std::max(16, static_cast<int>(std::ceil(r * 2 * std::numbers::pi)));
  for (const auto& [radius, colour] : {std::pair{r + 2, RIM}, std::pair{r - 1, RIM}, std::pair{r, c}, std::pair{r + 1, c}}) {
    for (int i = 0; i < steps; ++i) {
      const double a = i * 2 * std::numbers::pi / steps;
      fill(std::round(cx + radius * std::cos(a)), std::round(cy + radius * std::sin(a)), 1, 1, colour);
    }
  }
}

void box(const flx::Object& o, flx::Color c) { outline(o.x, o.y, o.width, o.height, c); }

void drawCollide(const flx::Tilemap& map) {
  const flx::Camera& cam = flx::G::camera;
  const int tw = map.tileWidth();
  const int th = map.tileHeight();
  if (tw <= 0 || th <= 0) return;
  const int c0 = std::max(0, static_cast<int>(std::floor((cam.scroll.x - map.x) / tw)));
  const int r0 = std::max(0, static_cast<int>(std::floor((cam.scroll.y - map.y) / th)));
  const int c1 = std::min(map.widthInTiles() - 1, static_cast<int>((cam.scroll.x + cam.viewWidth() - map.x) / tw));
  const int r1 = std::min(map.heightInTiles() - 1, static_cast<int>((cam.scroll.y + cam.viewHeight() - map.y) / th));
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      if (map.getTile(c, r) == 0) continue;
      const flx::Rect cell = map.tileRect(c, r);
      const double x = cell.x;
      const double y = cell.y;
      fill(x, y, tw, th, SOLID);
      // The terrain's outline where it meets open space: light, with a dark line inside it.
      const auto open = [&map](int cc, int rr) {
        return cc < 0 || rr < 0 || cc >= map.widthInTiles() || rr >= map.heightInTiles() || map.getTile(cc, rr) == 0;
      };
      if (open(c, r - 1)) {
        fill(x, y, tw, 1, SOLID_EDGE);
        fill(x, y + 1, tw, 1, RIM);
      }
      if (open(c, r + 1)) {
        fill(x, y + th - 1, tw, 1, SOLID_EDGE);
        fill(x, y + th - 2, tw, 1, RIM);
      }
      if (open(c - 1, r)) {
        fill(x, y, 1, th, SOLID_EDGE);
        fill(x + 1, y, 1, th, RIM);
      }
      if (open(c + 1, r)) {
        fill(x + tw - 1, y, 1, th, SOLID_EDGE);
        fill(x + tw - 2, y, 1, th, RIM);
      }
    }
  }
}

}  // namespace

LevelOverlay::LevelOverlay() = default;
LevelOverlay::~LevelOverlay() = default;

void LevelOverlay::draw() {
  if (!shown_) return;
  const PlayState* s = currentPlayState();
  if (s == nullptr) return;
  if (s->levelCollide != nullptr) drawCollide(*s->levelCollide);
  for (flx::Basic* m : s->ladders->members()) {
    const auto* ladder = dynamic_cast<const ostrel::Ladder*>(m);
    if (ladder == nullptr) continue;
    fill(ladder->x, ladder->y, CLIMB_WIDTH, ladder->height, CLIMB);
    box(*ladder, LADDER);
    // Where a climb ends: the feet on the floor one tile below the ladder's top.
    const double end = ladder->y + ostrel::Player::LADDER_TOP_REACH;
    line(ladder->x - 6, end - 1, ladder->x + ladder->width + 6, end - 1, LADDER, 4);
  }
  for (flx::Basic* m : s->doors->members()) {
    if (const auto* door = dynamic_cast<const ostrel::Door*>(m)) box(*door, DOOR);
  }
  for (flx::Basic* m : s->enemies->members()) {
    const auto* enemy = dynamic_cast<const ostrel::Enemy*>(m);
    if (enemy == nullptr || !enemy->exists) continue;
    const flx::Color colour = dynamic_cast<const ostrel::EnemyArcher*>(enemy) != nullptr ? ARCHER : SWORD;
    const auto& points = enemy->patrolPoints;
    // The way back to the first node is dashed: the enemy goes round, in file order. It is drawn
    // first, so where it runs over the way out (two nodes) the way out stays whole.
    for (std::size_t n = 0; n < points.size() && points.size() > 1; ++n) {
      const std::size_t i = (n + points.size() - 1) % points.size();
      const flx::Point& a = points[i];
      const flx::Point& b = points[(i + 1) % points.size()];
      line(a.x, a.y, b.x, b.y, ROUTE, n == 0 ? 4 : 0);
    }
    for (const flx::Point& a : points) {
      fill(a.x - 3, a.y - 3, 7, 7, RIM);
      fill(a.x - 2, a.y - 2, 5, 5, ROUTE);
    }
    // Sight is measured between top-left corners, through walls and floors.
    circle(enemy->x, enemy->y, enemy->detectDistance, colour);
    box(*enemy, colour);
  }
  if (s->gameSpawn != nullptr) box(*s->gameSpawn, SPAWN);
  if (s->gameCrown != nullptr) box(*s->gameCrown, CROWN);
  if (s->jim != nullptr) box(*s->jim, JIM);
  if (!legend_) {
    legend_ = std::make_unique<flx::BitmapText>(8, flx::G::height - 20);
    legend_->scrollFactor.set(0, 0);
    legend_->borderStyle = flx::TextBorder::SHADOW;
    legend_->text = "F3: collide red, ladders blue, doors brown, patrols white, sight circles, spawn green, crown "
                    "gold, Jim white";
  }
  legend_->draw();
}
