// The drone under real input: sending it out, flying it on the arrow keys while Jim walks on WASD,
// the camera, its one-arrow bow, collecting it by touch, and the play state's terrain and doors.
#include "ostrel/Drone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "FighterGame.h"
#include "PlayState.h"
#include "engine/core/Make.h"
#include "engine/core/TypedGroup.h"
#include "engine/fx/Bar.h"
#include "engine/fx/Emitter.h"
#include "engine/gfx/Camera.h"
#include "engine/input/InputScript.h"
#include "engine/platform/ScriptPlayer.h"
#include "ostrel/Arrow.h"
#include "ostrel/BowBasic.h"
#include "ostrel/Door.h"
#include "ostrel/Follower.h"
#include "ostrel/Player.h"
#include "ostrel/WinPointer.h"

namespace {

using fightertest::ArenaState;
using fightertest::FighterGame;
using flx::Key;
using ostrel::Drone;
using ostrel::Player;

// Script lines whose frame numbers count from the next frame (1), as real SDL events.
void input(FighterGame& g, std::string_view lines) {
  const flx::InputScript parsed = flx::InputScript::parse(lines, "test");
  flx::InputScript shifted;
  for (flx::InputEvent e : parsed.events()) {
    e.frame += g.game.frame();
    shifted.append(e);
  }
  flx::platform::ScriptPlayer player(shifted);
  player.apply(g.game.frame() + 1);
}

// Jim on the arena floor with the level's arrow group, settled and idle.
Player* standingJim(FighterGame& g, double px = 100) {
  Player* p = nullptr;
  g.enter([&](ArenaState& s) {
    ostrel::Character::arrowContainer = flx::make<flx::TypedGroup<ostrel::Arrow>>();
    s.add(ostrel::Character::arrowContainer);
    p = flx::make<Player>(px, 270);
    s.add(p);
    s.grounded.push_back(p);
    flx::G::camera.follow(p, flx::FollowStyle::PLATFORMER, 1);
  });
  g.step(2);
  return p;
}

// Jim with the drone sent out (one tap of F) and a frame for it to settle.
Drone* sendOut(FighterGame& g, Player* p) {
  g.tap(Key::F);
  g.step();
  return p->getDrone();
}

// Holds an arrow key for `frames`, then lets the bird brake for as long: on open ground the
// opposite key for the same time brings it back to the pixel, since braking mirrors.
void fly(FighterGame& g, Key key, int frames = 30) {
  g.press(key);
  g.step(frames);
  g.release(key);
  g.step(frames);
}

// Jim on the arena floor with the bird just sent out.
class DroneOut : public ::testing::Test {
 protected:
  FighterGame g;
  Player* p = standingJim(g);
  Drone* d = sendOut(g, p);
};

int flyingArrows() {
  int n = 0;
  ostrel::Character::getArrows()->forEachOf([&](ostrel::Arrow& a) { n += a.flying() ? 1 : 0; });
  return n;
}

TEST(Drone, SendingOutBuildsItAtJimArmedAndTheViewClosesInOnIt) {
  FighterGame g;
  Player* p = standingJim(g);
  ASSERT_EQ(p->getDrone(), nullptr);
  EXPECT_EQ(flx::G::camera.target, p);
  const double jimX = p->x, jimY = p->y;

  g.tap(Key::F);
  Drone* d = p->getDrone();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(p->dronePool, d);
  // Made at Jim's corner (it has been through one update, at rest and without gravity).
  EXPECT_EQ(d->x, jimX);
  EXPECT_EQ(d->y, jimY);
  EXPECT_EQ(d->health, 1000);
  EXPECT_EQ(d->acceleration.y, 0);
  EXPECT_EQ(d->frameWidth, 16);
  EXPECT_EQ(d->frameHeight, 16);
  EXPECT_EQ(d->animation.name, "idle");

  auto* bow = dynamic_cast<ostrel::BowBasic*>(d->getArm());
  ASSERT_NE(bow, nullptr);
  EXPECT_EQ(d->getBow(), bow);
  EXPECT_EQ(bow->maxPower, 1000);
  EXPECT_EQ(bow->chargeTime, 2.5);
  EXPECT_EQ(bow->minPower, 100);
  EXPECT_EQ(bow->team, ostrel::Team::PLAYER);
  EXPECT_EQ(bow->getAmmo(), Player::DRONE_AMMO);

  // The bird and its pieces are members of the state, the pointer shown and aimed home.
  flx::State& s = *flx::G::state();
  for (const flx::Basic* b : {static_cast<const flx::Basic*>(d), static_cast<const flx::Basic*>(bow),
                              static_cast<const flx::Basic*>(d->dronePointer)}) {
    EXPECT_NE(std::find(s.members().begin(), s.members().end(), b), s.members().end());
  }
  EXPECT_TRUE(d->dronePointer->visible);
  EXPECT_EQ(d->dronePointer->spriteToPoint, p);
  EXPECT_EQ(d->dronePointer->player, d);

  EXPECT_EQ(flx::G::camera.target, d);
  EXPECT_EQ(flx::G::camera.style, flx::FollowStyle::LOCKON);
  EXPECT_DOUBLE_EQ(flx::G::camera.zoom, 1.8);
  // The view is centred on the bird from the next camera update.
  g.step();
  const flx::Point mid = d->getMidpoint();
  EXPECT_NEAR(flx::G::camera.scroll.x + flx::G::camera.viewWidth() / 2, mid.x, 1.0);
  EXPECT_NEAR(flx::G::camera.scroll.y + flx::G::camera.viewHeight() / 2, mid.y, 1.0);
}

struct FlightCase {
  const char* keys;     // held arrow keys
  double ax, ay;        // the push set in the first frame, from rest
  double facing;        // scale.x afterwards: + looks left, - looks right
  const char* anim;
};
const FlightCase kFlightCases[] = {
    {"LEFT", -2000, 0, 1, "fly"},
    {"RIGHT", 2000, 0, -1, "fly"},
    {"LEFT RIGHT", 2000, 0, -1, "fly"},  // right runs second: its push and facing win
    {"UP", 0, -2000, 1, "fly"},
    {"DOWN", 0, 2000, 1, "glide"},
    {"DOWN LEFT", -2000, 2000, 1, "glide"},  // down is tested last
    {"UP RIGHT", 2000, -2000, -1, "fly"},
    {"", 0, 0, 1, "idle"},
};

TEST_F(DroneOut, ArrowKeysPushTowardsTopSpeedFacingAndAnimating) {
  ASSERT_NE(d, nullptr);
  for (const FlightCase& c : kFlightCases) {
    SCOPED_TRACE(c.keys);
    // Each case from rest, looking left as it was built.
    d->deploy(p->x, p->y);
    d->scale.x = 1;
    std::string down, up;
    const std::string keys = c.keys;
    for (std::size_t at = 0; at < keys.size();) {
      const std::size_t end = std::min(keys.find(' ', at), keys.size());
      down += "1 key down " + keys.substr(at, end - at) + "\n";
      up += "1 key up " + keys.substr(at, end - at) + "\n";
      at = end + 1;
    }
    input(g, down);
    g.step();
    EXPECT_DOUBLE_EQ(d->acceleration.x, c.ax);
    EXPECT_DOUBLE_EQ(d->acceleration.y, c.ay);
    EXPECT_EQ(d->scale.x, c.facing);
    EXPECT_EQ(d->animation.name, c.anim);
    // The arrow keys are the bird's only: Jim stands still.
    EXPECT_EQ(p->acceleration.x, 0);
    EXPECT_EQ(p->velocity.x, 0);
    input(g, up);
    g.step();
  }
}

TEST_F(DroneOut, FliesOnTheArrowKeysWhileJimWalksOnWasd) {
  ASSERT_NE(d, nullptr);
  // A sky wider than the screen-sized arena: the bird stops at the world's edges, and a second
  // and a half at full speed would take it past them.
  flx::G::worldBounds = flx::Rect(-1000, -1000, 3000, 3000);
  g.press(Key::LEFT);
  g.press(Key::UP);
  g.press(Key::D);
  g.step(90);
  // Each frame closes a sixth of the gap to 200 px/s, as Jim's walk does.
  EXPECT_NEAR(d->velocity.x, -200, 0.01);
  EXPECT_NEAR(d->velocity.y, -200, 0.01);
  EXPECT_LT(d->velocity.x, -199);
  EXPECT_GT(d->velocity.x, -200);  // approached, never passed
  EXPECT_NEAR(p->velocity.x, 200, 0.01);
  EXPECT_EQ(p->scale.x, 1);   // Jim faces right
  EXPECT_EQ(d->scale.x, 1);   // the bird looks left
  EXPECT_LT(d->x, p->x - 200);
  EXPECT_LT(d->y, p->y - 200);
}

TEST_F(DroneOut, LettingGoBrakesHardThenStopsDeadBelowFive) {
  ASSERT_NE(d, nullptr);
  g.press(Key::RIGHT);
  g.step(150);
  ASSERT_NEAR(d->velocity.x, 200, 1e-6);
  g.release(Key::RIGHT);
  g.step();
  EXPECT_NEAR(d->acceleration.x, -800, 1e-6);
  const double v0 = d->velocity.x;
  int frames = 0;
  while (d->velocity.x != 0 && frames < 120) {
    g.step();
    ++frames;
    if (d->velocity.x != 0) {
      // v + 200 shrinks by a thirtieth a frame; a speed under 5 is never left standing.
      ASSERT_NEAR(d->velocity.x, -200 + (v0 + 200) * std::pow(29.0 / 30.0, frames), 1e-6) << frames;
      ASSERT_GE(d->velocity.x, 5) << frames;
    }
  }
  EXPECT_EQ(d->velocity.x, 0);
  EXPECT_EQ(d->acceleration.x, 0);
  EXPECT_NEAR(frames / 60.0, std::log(400.0 / 205.0) / 2, 1.5 / 60);  // about a third of a second
  EXPECT_EQ(d->animation.name, "idle");
  // No gravity: with nothing held it hovers where it stopped.
  const double hoverY = d->y;
  const double hoverX = d->x;
  g.step(120);
  EXPECT_EQ(d->y, hoverY);
  EXPECT_EQ(d->x, hoverX);
}

TEST(Drone, APadStickSteersJimAndTheBirdTogether) {
  FighterGame g;
  Player* p = standingJim(g);
  // A pad lives as long as the script that connected it, so this one script drives the test.
  const std::uint64_t f = g.game.frame();
  g.base.script(std::to_string(f + 1) + " pad connect 0\n" + std::to_string(f + 3) + " pad button down 0 Y\n" +
                std::to_string(f + 4) + " pad button up 0 Y\n" + std::to_string(f + 6) +
                " pad button down 0 DPAD_RIGHT\n");
  g.step(5);
  Drone* d = p->getDrone();
  ASSERT_NE(d, nullptr);
  g.step(30);
  EXPECT_GT(p->velocity.x, 150);
  EXPECT_GT(d->velocity.x, 150);
  EXPECT_EQ(d->scale.x, -1);
}

TEST_F(DroneOut, CollectedOnlyWhenTouchingJim) {
  ASSERT_NE(d, nullptr);
  // Up and away: the drone key does nothing out there.
  fly(g, Key::UP);
  ASSERT_FALSE(d->overlaps(*p));
  g.tap(Key::F);
  EXPECT_EQ(p->getDrone(), d);
  EXPECT_TRUE(d->alive);
  EXPECT_DOUBLE_EQ(flx::G::camera.zoom, 1.8);
  EXPECT_EQ(flx::G::camera.target, d);

  // Down the same way is back on Jim: braking mirrors, so it comes home to the pixel.
  fly(g, Key::DOWN);
  ASSERT_TRUE(d->overlaps(*p));
  g.tap(Key::F);
  EXPECT_EQ(p->getDrone(), nullptr);
  EXPECT_EQ(p->dronePool, d);
  EXPECT_FALSE(d->alive);
  EXPECT_FALSE(d->exists);
  EXPECT_FALSE(d->dronePointer->exists);
  EXPECT_FALSE(d->getArm()->exists);
  EXPECT_FALSE(d->healthBar->exists);
  EXPECT_FALSE(d->bloodEmitter->exists);
  EXPECT_EQ(flx::G::camera.target, p);
  EXPECT_EQ(flx::G::camera.style, flx::FollowStyle::PLATFORMER);
  EXPECT_DOUBLE_EQ(flx::G::camera.zoom, 1);
}

TEST(Drone, AimAndFireGoToItsBowWhichHasOneArrowEachSendOut) {
  FighterGame g;
  Player* p = standingJim(g);
  auto* jimBow = dynamic_cast<ostrel::Bow*>(p->getArm());
  ASSERT_NE(jimBow, nullptr);
  EXPECT_EQ(p->getAmmo(), 1000);
  Drone* d = sendOut(g, p);
  ASSERT_NE(d, nullptr);
  ostrel::Bow* bow = d->getBow();
  EXPECT_EQ(p->getAmmo(), 1);

  // Jim's own bow changes on TWO, but the aim and the shot stay with the bird.
  g.tap(Key::TWO);
  EXPECT_EQ(p->currentBow, 1);
  input(g, "1 mouse move 700 100\n");
  g.step();
  EXPECT_EQ(bow->target, flx::Point(flx::G::mouse.x, flx::G::mouse.y));
  input(g, "1 mouse down left\n");
  g.step(30);
  EXPECT_TRUE(bow->charging);
  input(g, "1 mouse up left\n");
  g.step();
  EXPECT_EQ(flyingArrows(), 1);
  EXPECT_EQ(bow->getAmmo(), 0);
  EXPECT_EQ(p->getAmmo(), 0);
  EXPECT_EQ(jimBow->getAmmo(), 1000);
  EXPECT_EQ(static_cast<ostrel::Bow*>(p->bows[1])->getAmmo(), 20);

  // Empty while it stays out: a second pull only clicks, and the drone key out of reach adds none.
  fly(g, Key::UP);
  g.tap(Key::F);
  ASSERT_EQ(p->getDrone(), d);
  input(g, "1 mouse down left\n");
  g.step(30);
  input(g, "1 mouse up left\n");
  g.step();
  EXPECT_EQ(bow->getAmmo(), 0);
  EXPECT_FALSE(bow->charging);
  EXPECT_EQ(FighterGame::timesPlayed("assets/sounds/click.wav"), 1);

  // Home, then Jim walks on and sends it out again: the same bird, at his new place, with one.
  fly(g, Key::DOWN);
  g.tap(Key::F);
  ASSERT_EQ(p->getDrone(), nullptr);
  EXPECT_EQ(p->getAmmo(), static_cast<ostrel::Bow*>(p->bows[1])->getAmmo());
  g.press(Key::D);
  g.step(20);
  g.release(Key::D);
  g.step(40);
  ASSERT_EQ(p->velocity.x, 0);
  g.tap(Key::F);
  ASSERT_EQ(p->getDrone(), d);
  EXPECT_EQ(d->x, p->x);
  EXPECT_EQ(d->y, p->y);
  EXPECT_EQ(d->velocity, flx::Point(0, 0));
  EXPECT_EQ(d->acceleration, flx::Point(0, 0));
  EXPECT_EQ(d->getBow(), bow);
  EXPECT_EQ(bow->getAmmo(), 1);
  EXPECT_TRUE(bow->exists);
  EXPECT_TRUE(d->dronePointer->exists);
  EXPECT_TRUE(d->healthBar->exists);
  EXPECT_DOUBLE_EQ(flx::G::camera.zoom, 1.8);

  // Collected with its arrow unspent and sent out again: still one, not two.
  g.tap(Key::F);
  ASSERT_EQ(p->getDrone(), nullptr);
  g.tap(Key::F);
  ASSERT_EQ(p->getDrone(), d);
  EXPECT_EQ(bow->getAmmo(), 1);
}

TEST(Drone, TheFollowerShowsExactlyWhileTheBirdIsHome) {
  FighterGame g;
  Player* p = standingJim(g);
  ostrel::Follower* f = p->droneFollower;
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->parent, p);
  EXPECT_TRUE(f->visible);
  g.tap(Key::F);
  ASSERT_NE(p->getDrone(), nullptr);
  // Jim sets it before he reads the drone key, so it goes the frame after.
  EXPECT_TRUE(f->visible);
  g.step();
  EXPECT_FALSE(f->visible);
  g.step(30);
  EXPECT_FALSE(f->visible);
  g.tap(Key::F);
  ASSERT_EQ(p->getDrone(), nullptr);
  g.step();
  EXPECT_TRUE(f->visible);
}

struct HitCase {
  double amount;
  double expectedHealth;
};
const HitCase kHitCases[] = {{25, 997.5}, {-25, 997.5}, {0, 1000}, {10000, 0}};

TEST_F(DroneOut, GetHitTakesATenthWhateverTheSign) {
  ASSERT_NE(d, nullptr);
  for (const HitCase& c : kHitCases) {
    SCOPED_TRACE(c.amount);
    d->health = 1000;
    d->getHit(c.amount);
    EXPECT_DOUBLE_EQ(d->health, c.expectedHealth);
  }
}

// The real first level: the play state's steps for the drone.
PlayState* enterLevelOne(FighterGame& g) {
  auto s = std::make_unique<PlayState>(1);
  PlayState* raw = s.get();
  flx::G::switchState(std::move(s));
  g.step();
  return raw;
}

TEST(Drone, InTheLevelItStopsOnTheGroundAndSwingsDoors) {
  FighterGame g;
  PlayState* level = enterLevelOne(g);
  ASSERT_NE(level->jim, nullptr);
  Player* jim = level->jim;
  g.step(30);
  // The courtyard's surface: the tile edge under Jim's feet (he sinks a fraction of a pixel
  // into it between one collision and the next, as the drone does).
  const double floor = std::floor((jim->y + jim->height) / 16) * 16;
  Drone* d = sendOut(g, jim);
  ASSERT_NE(d, nullptr);
  // Straight down into the courtyard: it comes to rest on the ground, not in it.
  g.press(Key::DOWN);
  g.step(60);
  EXPECT_NEAR(d->y + d->height, floor, 0.5);
  EXPECT_TRUE(((d->touching | d->wasTouching) & flx::Object::FLOOR) != 0);
  g.step(30);
  EXPECT_NEAR(d->y + d->height, floor, 0.5);
  g.release(Key::DOWN);

  // Set by a closed door and flown through it sideways, it swings the door its way.
  auto* door = static_cast<ostrel::Door*>(level->doors->members().front());
  ASSERT_NE(door, nullptr);
  ASSERT_EQ(door->doorSpeed, 0);
  d->reset(door->x - 20, door->y + 4);
  g.press(Key::RIGHT);
  g.step(20);
  EXPECT_GT(door->doorSpeed, 0);
}

}  // namespace
