// The judged monkey's invariants, each read from the game's public state after the frame.
#include "MonkeyCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string_view>

#include "PlayState.h"
#include "Report.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/G.h"
#include "engine/core/Game.h"
#include "engine/core/Group.h"
#include "engine/core/TypedGroup.h"
#include "engine/input/Key.h"
#include "engine/text/BitmapText.h"
#include "engine/tiles/Tilemap.h"
#include "ostrel/Arrow.h"
#include "ostrel/ArrowUi.h"
#include "ostrel/Bow.h"
#include "ostrel/Character.h"
#include "ostrel/Controls.h"
#include "ostrel/Drone.h"
#include "ostrel/Player.h"

namespace {

using flx::Object;

std::string fmt(const char* format, double a, double b = 0, double c = 0, double d = 0) {
  char line[200];
  std::snprintf(line, sizeof line, format, a, b, c, d);
  return line;
}

// The world box the level's terrain covers; nullopt in a level without terrain.
std::optional<flx::Rect> mapBox(const PlayState& level) {
  const flx::Tilemap* t = level.levelCollide;
  if (t == nullptr || t->widthInTiles() <= 0 || t->heightInTiles() <= 0) return std::nullopt;
  return flx::Rect{t->x, t->y, double(t->widthInTiles() * t->tileWidth()), double(t->heightInTiles() * t->tileHeight())};
}

// Terrain in `area` that collides on `side` (the side facing the one who pushes into it).
bool solidIn(const flx::Tilemap* terrain, const flx::Rect& area, flx::Sides side) {
  if (terrain == nullptr) return false;
  bool hit = false;
  terrain->forEachSolidTile(area, [&](int, int, flx::Sides sides) {
    hit = (sides & side) != 0;
    return !hit;
  });
  return hit;
}

// The terrain stopped `o` on `side` in this frame's collision (aged into wasTouching by its update).
bool touched(const Object& o, flx::Sides side) { return ((o.touching | o.wasTouching) & side) != 0; }

bool finite(const Object& o) {
  return std::isfinite(o.x) && std::isfinite(o.y) && std::isfinite(o.velocity.x) && std::isfinite(o.velocity.y);
}

// The highest an arrow can climb above the map: the fastest bow's full draw (1000 px/s)
// straight up under the arrows' gravity, and a tile to spare.
constexpr double ARROW_MAX_RISE = 1000.0 * 1000.0 / (2 * ostrel::Arrow::GRAVITY) + 16;

}  // namespace

void MonkeyCheck::restart(const flx::State* state) {
  state_ = state;
  still_.clear();
  stock_.clear();
}

std::optional<MonkeyCheck::Broken> MonkeyCheck::afterFrame(const flx::Game& game, const std::vector<std::int16_t>* mixed) {
  if (mixed != nullptr && mixed->size() > samplesSeen_) {
    const std::span<const std::int16_t> fresh(mixed->data() + samplesSeen_, mixed->size() - samplesSeen_);
    const std::size_t first = samplesSeen_;
    samplesSeen_ = mixed->size();
    if (auto fault = peakFault(fresh, first)) return Broken{"mix-peak", *fault};
  }
  const bool updated = game.updates() != updates_;
  const bool drawn = game.draws() != draws_;
  updates_ = game.updates();
  draws_ = game.draws();
  if (!updated) return std::nullopt;  // the window was away: nothing moved
  std::optional<Broken> broken;
  if (auto fault = sounds()) broken = Broken{"sound-share", *fault};
  const flx::State* state = flx::G::state();
  if (state != state_) restart(state);
  if (!broken) {
    if (auto fault = keys()) broken = Broken{"keys", *fault};
  }
  if (!broken) {
    if (const auto* level = dynamic_cast<const PlayState*>(state)) broken = levelFrame(*level, drawn);
  }
  hands_.frameUpdated();
  return broken;
}

std::optional<MonkeyCheck::Broken> MonkeyCheck::levelFrame(const PlayState& level, bool drawn) {
  if (auto fault = bounds(level)) return Broken{"bounds", *fault};
  const ostrel::Player* jim = level.jim;
  if (jim == nullptr) return std::nullopt;
  if (auto fault = fire(*jim)) return Broken{"fire", *fault};
  if (auto fault = stuck(level, *jim)) return Broken{"stuck", *fault};
  if (auto fault = hud(level, *jim, drawn)) return Broken{"hud", *fault};
  return std::nullopt;
}

std::optional<std::string> MonkeyCheck::stuck(const PlayState& level, const ostrel::Player& jim) {
  using ostrel::Controls;
  using flx::Key;
  if (jim.dead) {
    still_.clear();
    return std::nullopt;
  }
  const flx::Tilemap* terrain = level.levelCollide;
  const flx::Rect box{jim.x, jim.y, jim.width, jim.height};
  const std::optional<flx::Rect> map = mapBox(level);

  // Left wins when both are held, as in the game.
  const int walk = Controls::left(Key::A) ? -1 : Controls::right(Key::D) ? 1 : 0;
  const bool up = Controls::up(Key::W);
  const bool down = Controls::down(Key::S);
  // The top of the climb: the feet a tile above the highest ladder top he overlaps.
  double standY = -std::numeric_limits<double>::infinity();
  if (jim.isOnLadder && level.ladders != nullptr) {
    double top = std::numeric_limits<double>::infinity();
    for (const flx::Basic* m : level.ladders->members()) {
      const auto* ladder = dynamic_cast<const Object*>(m);
      if (ladder != nullptr && ladder->exists && box.overlaps({ladder->x, ladder->y, ladder->width, ladder->height})) {
        top = std::min(top, ladder->y);
      }
    }
    if (std::isfinite(top)) standY = top + ostrel::Player::LADDER_TOP_REACH - jim.height;
  }
  const bool belowTop = jim.y > standY + 0.5;
  // Climbing keeps him to the ladder's column: the walk keys do not move him then.
  const bool pinned = jim.isOnLadder && (down || (up && belowTop));

  bool free = false;
  std::string asked;
  if (walk != 0 && !pinned) {
    const flx::Rect side = walk < 0 ? flx::Rect{box.x - CONTACT_PX, box.y + 1, CONTACT_PX, box.height - 2}
                                    : flx::Rect{box.right(), box.y + 1, CONTACT_PX, box.height - 2};
    // The engine's own contact counts too: in a ladder's hole just below the floor his head
    // meets the hole's edge by a pixel, which the strip (kept clear of the floor he stands on)
    // leaves out.
    const bool wall = solidIn(terrain, side, walk < 0 ? Object::RIGHT : Object::LEFT) ||
                      touched(jim, walk < 0 ? Object::LEFT : Object::RIGHT);
    const bool edge = map && (walk < 0 ? box.x <= map->x + CONTACT_PX : box.right() >= map->right() - CONTACT_PX);
    if (!wall && !edge) {
      free = true;
      asked = walk < 0 ? "walk left" : "walk right";
    }
  }
  if (!free && jim.isOnLadder && (up || down)) {
    // Up wins over down, as in the game.
    if (up) {
      const bool ceiling = solidIn(terrain, {box.x + 1, box.y - CONTACT_PX, box.width - 2, CONTACT_PX}, Object::DOWN) ||
                           touched(jim, Object::UP);
      free = belowTop && !ceiling && !(map && box.y <= map->y + CONTACT_PX);
      asked = "climb up";
    } else {
      const bool floor = solidIn(terrain, {box.x + 1, box.bottom(), box.width - 2, CONTACT_PX}, Object::UP) ||
                         touched(jim, Object::DOWN);
      free = !floor && !(map && box.bottom() >= map->bottom() - CONTACT_PX);
      asked = "climb down";
    }
  }
  still_.push_back({jim.x, jim.y, free, asked});
  if (still_.size() > static_cast<std::size_t>(STUCK_FRAMES)) still_.pop_front();
  if (still_.size() < static_cast<std::size_t>(STUCK_FRAMES)) return std::nullopt;
  double x0 = still_.front().x, x1 = x0, y0 = still_.front().y, y1 = y0;
  for (const Still& s : still_) {
    if (!s.free) return std::nullopt;
    x0 = std::min(x0, s.x);
    x1 = std::max(x1, s.x);
    y0 = std::min(y0, s.y);
    y1 = std::max(y1, s.y);
  }
  if (x1 - x0 > STILL_PX || y1 - y0 > STILL_PX) return std::nullopt;
  still_.clear();  // one report per stand
  return "Jim held at (" + fmt("%.2f, %.2f", jim.x, jim.y) + ") for " + std::to_string(STUCK_FRAMES) +
         " frames asked to " + asked + (jim.isOnLadder ? " on a ladder" : "") +
         " with nothing in the way (feet " + fmt("%.2f", jim.y + jim.height) + ", climb top " + fmt("%.2f", standY + jim.height) + ")";
}

std::optional<std::string> MonkeyCheck::fire(const ostrel::Player& jim) {
  std::vector<const ostrel::Bow*> bows;
  for (const ostrel::Arm* arm : jim.bows) {
    if (const auto* bow = dynamic_cast<const ostrel::Bow*>(arm)) bows.push_back(bow);
  }
  if (jim.dronePool != nullptr && jim.dronePool->getBow() != nullptr) bows.push_back(jim.dronePool->getBow());
  std::optional<std::string> fault;
  for (const ostrel::Bow* bow : bows) {
    auto it = std::find_if(stock_.begin(), stock_.end(), [bow](const BowStock& s) { return s.bow == bow; });
    if (it == stock_.end()) {
      stock_.push_back({bow, bow->getAmmo()});
      continue;
    }
    // A bow spends one arrow a shot, whatever the shot's count; a refill only adds.
    if (bow->getAmmo() < it->ammo && !hands_.fireSinceUpdate() && !fault) {
      const bool drones = jim.dronePool != nullptr && bow == jim.dronePool->getBow();
      fault = std::string(drones ? "the drone's bow" : "the held bow") + " (" + bow->getName() + ") loosed an arrow, ammo " +
              std::to_string(it->ammo) + " to " + std::to_string(bow->getAmmo()) +
              ", with the fire control up since the last frame";
    }
    it->ammo = bow->getAmmo();
  }
  return fault;
}

std::optional<std::string> MonkeyCheck::bounds(const PlayState& level) {
  const std::optional<flx::Rect> map = mapBox(level);
  std::optional<std::string> fault;
  const auto within = [&](const Object& o, const char* what, bool openTop) {
    if (fault) return;
    if (!finite(o)) {
      fault = std::string(what) + " at (" + fmt("%g, %g", o.x, o.y) + ") moving (" + fmt("%g, %g", o.velocity.x, o.velocity.y) +
              ") is not a finite place or speed";
      return;
    }
    if (!map) return;
    const double top = openTop ? map->y - ARROW_MAX_RISE : map->y;
    if (o.x < map->x || o.x + o.width > map->right() || o.y < top || o.y + o.height > map->bottom()) {
      fault = std::string(what) + " at (" + fmt("%.2f, %.2f", o.x, o.y) + "), " + fmt("%g x %g", o.width, o.height) +
              ", is outside the map (" + fmt("%g, %g, %g x %g", map->x, map->y, map->width, map->height) + ")";
    }
  };
  if (level.jim != nullptr) within(*level.jim, "Jim", false);
  if (level.jim != nullptr && level.jim->getDrone() != nullptr) within(*level.jim->getDrone(), "the drone", false);
  if (level.enemies != nullptr) {
    for (const flx::Basic* m : level.enemies->members()) {
      const auto* enemy = dynamic_cast<const Object*>(m);
      if (enemy != nullptr && enemy->exists) within(*enemy, "an enemy", false);
    }
  }
  // The arrows' own rule leaves the top open: one shot over the level comes down again.
  if (auto* arrows = ostrel::Character::getArrows(); arrows != nullptr && level.arrowUi != nullptr) {
    arrows->forEachOf([&](ostrel::Arrow& a) {
      if (a.exists) within(a, a.flying() ? "a flying arrow" : "a stuck arrow", true);
    });
  }
  return fault;
}

std::optional<std::string> MonkeyCheck::hud(const PlayState& level, const ostrel::Player& jim, bool drawn) {
  if (level.arrowUi == nullptr) return std::nullopt;
  const ostrel::ArrowUi& ui = *level.arrowUi;
  const auto* held = dynamic_cast<const ostrel::Bow*>(jim.getArm());
  const ostrel::Drone* drone = jim.getDrone();
  const ostrel::Bow* inUse = drone != nullptr ? drone->getBow() : held;
  if (inUse == nullptr) return std::nullopt;
  const std::string shown = "Arrows: " + std::to_string(inUse->getAmmo());
  // The report's own entries, so what it says is judged too.
  const sim::Json player = sim::playerEntry(jim);
  const sim::Json hudJson = sim::hudEntry(ui);
  if (held != nullptr && player.at("ammo") != held->getAmmo()) {
    return "the report's player ammo " + player.at("ammo").dump() + " is not the held bow's " + std::to_string(held->getAmmo());
  }
  if (drone != nullptr && sim::droneEntry(drone).at("ammo") != inUse->getAmmo()) {
    return "the report's drone ammo " + sim::droneEntry(drone).at("ammo").dump() + " is not its bow's " +
           std::to_string(inUse->getAmmo());
  }
  if (hudJson.at("arrowText") != shown) return "the HUD says \"" + ui.ammoText->text + "\" with the bow in use holding " + std::to_string(inUse->getAmmo());
  if (held != nullptr && hudJson.at("bowText") != held->getName()) {
    return "the HUD names \"" + ui.bowText->text + "\" with " + held->getName() + " in hand";
  }
  if (!drawn) return std::nullopt;
  // The picture drawn this frame: the text's own, as a fresh text of the count would look.
  const flx::BitmapText& text = *ui.ammoText;
  if (!text.exists || !text.visible || text.alpha <= 0) return "the HUD's arrow count is not on show";
  flx::BitmapText fresh(0, 0, shown, text.font());
  fresh.textColor = text.textColor;
  fresh.useTextColor = text.useTextColor;
  fresh.borderStyle = text.borderStyle;
  fresh.borderColor = text.borderColor;
  fresh.scale = text.scale;
  fresh.refresh();
  const flx::Bitmap* drawnPicture = const_cast<flx::BitmapText&>(text).pixels();
  const flx::Bitmap* expected = fresh.pixels();
  if (drawnPicture == nullptr || expected == nullptr) return std::nullopt;
  bool same = drawnPicture->width() == expected->width() && drawnPicture->height() == expected->height();
  for (int py = 0; same && py < expected->height(); ++py) {
    for (int px = 0; same && px < expected->width(); ++px) same = drawnPicture->getPixel(px, py) == expected->getPixel(px, py);
  }
  if (!same) return "the frame's arrow count is not the picture of \"" + shown + "\"";
  return std::nullopt;
}

std::optional<std::string> MonkeyCheck::keys() const {
  for (int code = 0; code < flx::KEY_CODE_LIMIT; ++code) {
    const auto k = static_cast<flx::Key>(code);
    // The window takes F11 and Alt+Enter for itself: the game never sees them.
    if (k == flx::Key::F11 || k == flx::Key::ENTER) continue;
    const bool held = flx::G::keys.pressed(k);
    if (hands_.keyDown(k) && !held) return "the game lost " + std::string(flx::keyName(k)) + ", still held";
    // A press and release within the frame still counts as pressed in it.
    if (held && !hands_.keySinceUpdate(k)) {
      return "the game holds " + std::string(flx::keyName(k)) + ", let go before this frame";
    }
  }
  return std::nullopt;
}

std::optional<std::string> MonkeyCheck::sounds() {
  const auto& log = flx::G::sound.log();
  if (log.size() < soundsSeen_) soundsSeen_ = 0;  // the log was cleared
  // This frame's starts only: a burst is the copies of one frame.
  starts_.clear();
  for (std::size_t i = soundsSeen_; i < log.size(); ++i) {
    const auto& e = log[i];
    starts_.push_back({e.path, e.music, e.volume, e.requested});
  }
  soundsSeen_ = log.size();
  return shareFault(starts_);
}

std::optional<std::string> MonkeyCheck::shareFault(std::span<const SoundStart> starts) {
  // Tolerance for the float arithmetic of the share and the mixer's volume steps.
  constexpr double EPS = 1e-6;
  std::map<std::string_view, std::pair<double, double>> loudestAndSum;
  for (const SoundStart& s : starts) {
    if (s.music) continue;
    auto& [loudest, sum] = loudestAndSum[s.path];
    loudest = std::max(loudest, s.requested);
    sum += s.requested;
  }
  for (const SoundStart& s : starts) {
    double share = 1;
    if (!s.music) {
      const auto& [loudest, sum] = loudestAndSum.at(s.path);
      if (sum > 0) share = loudest / sum;
    }
    const double least = s.requested * share;
    if (s.volume < least - EPS || s.volume > s.requested + EPS) {
      return s.path + " played at " + fmt("%.6f", s.volume) + ", requested " + fmt("%.6f", s.requested) +
             (share < 1 ? fmt(", its share at least %.6f", least) : std::string(", alone"));
    }
  }
  return std::nullopt;
}

std::optional<std::string> MonkeyCheck::peakFault(std::span<const std::int16_t> samples, std::size_t firstIndex) {
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] >= 32767 || samples[i] <= -32767) {
      return "sample " + std::to_string(firstIndex + i) + " of the mix is at full scale (" + std::to_string(samples[i]) + ")";
    }
  }
  return std::nullopt;
}
