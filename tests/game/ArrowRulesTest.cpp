// The play state's arrow rules: who an arrow may hurt, doors, one fighter per arrow, walls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "PlayState.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/G.h"
#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/Make.h"
#include "ostrel/Arrow.h"
#include "ostrel/Character.h"
#include "ostrel/Door.h"
#include "ostrel/Player.h"
#include "ostrel/StuckArrow.h"
#include "support/TestGame.h"

namespace {

using ostrel::Arrow;
using ostrel::Character;
using ostrel::Team;

// A fighter standing in for an enemy: it remembers the last hit it took.
class Target final : public Character {
 public:
  Target(double px, double py) : Character(px, py) {
    makeGraphic(14, 30);
    acceleration.y = 0;  // hangs in the air where the test puts it
    // Enough to outlast several arrows, each of which takes its speed, 600 by default, from the
    // health.
    health = 5000;
  }
  void takeDamage(double damage, double angleDegrees) override {
    // Recorded before the base class acts, so the tests see the hit as it was passed in; the base
    // call still lowers the health.
    ++hits;
    lastDamage = damage;
    lastAngle = angleDegrees;
    Character::takeDamage(damage, angleDegrees);
  }
  int hits = 0;
  double lastDamage = 0;
  double lastAngle = 0;
};

// Level 1 with its player; the tests add their own targets in open air above the yard.
class ArrowRules : public ::testing::Test {
 protected:
  // One game serves the whole suite, while SetUp gives each test a new level in it.
  static void SetUpTestSuite() {
    flx::GameConfig config;
    config.root = std::getenv("QH_ROOT");
    config.seed = 5;
    game = std::make_unique<flx::Game>(config);
  }
  static void TearDownTestSuite() {
    // Sounds are stopped while the game still exists, before the reset destroys it.
    flx::G::sound.stopAll();
    game.reset();
  }
  void SetUp() override {
    flx::log::setEcho(false);
    auto next = std::make_unique<PlayState>(1);
    // Taken before the move, which leaves next null. The fixture only borrows the level; ownership
    // goes to switchState.
    level = next.get();
    flx::G::switchState(std::move(next));
    game->step();
    ASSERT_NE(level->jim, nullptr);
    // Without downward acceleration the player gains no falling speed in the frames a test steps.
    level->jim->acceleration.y = 0;
  }
  void TearDown() override { flx::log::setEcho(true); }

  // The target joins both the level and its enemies group. The order of calls matters, since
  // arrows meet enemies in the group's member order.
  Target* enemyAt(double px, double py) {
    auto* t = flx::make<Target>(px, py);
    level->add(t);
    level->enemies->add(t);
    return t;
  }
  // An arrow flying right at `speed` with its top-left at (px, py).
  static Arrow* arrowAt(double px, double py, Team team, double speed = 600) {
    // Angles turn clockwise from straight up: 90 flies right and 180 flies down.
    return Arrow::fire(nullptr, px, py, 90, speed, team);
  }

  static inline std::unique_ptr<flx::Game> game;
  PlayState* level = nullptr;
};

TEST_F(ArrowRules, ArrowsHurtOnlyTheOtherSide) {
  struct Case {
    const char* label;
    Team team;
    bool atJim;
    bool targetAlive;
    bool hurts;
  };
  const Case cases[] = {
      {"player arrow, live enemy", Team::PLAYER, false, true, true},
      {"player arrow, dead enemy", Team::PLAYER, false, false, false},
      {"enemy arrow, enemy", Team::ENEMY, false, true, false},
      {"enemy arrow, player", Team::ENEMY, true, true, true},
      {"player arrow, player", Team::PLAYER, true, true, false},
      // The player's own liveness is not asked.
      {"enemy arrow, fallen player", Team::ENEMY, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Character* target = c.atJim ? static_cast<Character*>(level->jim) : enemyAt(300, 400);
    target->alive = c.targetAlive;
    const double healthBefore = target->health;
    const int stuckBefore = qhtest::membersOf<ostrel::StuckArrow>(*level);
    Arrow* a = arrowAt(target->x, target->y + 5, c.team);
    // Called directly with no frame stepped, so only this rule acts on the pair and targets left
    // from earlier rows cannot interfere.
    level->hitArrowTarget(a, target);
    EXPECT_EQ(target->health < healthBefore, c.hurts);
    EXPECT_EQ(qhtest::membersOf<ostrel::StuckArrow>(*level), stuckBefore + (c.hurts ? 1 : 0));
    EXPECT_EQ(a->exists, !c.hurts) << "a hit ends the arrow at once, without a fade";
    if (c.hurts) {
      // The velocity is read after the hit, so this also needs the ended arrow to keep the speed
      // it struck with.
      EXPECT_NEAR(healthBefore - target->health, a->velocity.length(), 1e-9);
    }
    // Clears arrows that did no harm and are still flying, then restores the target, because the
    // player is the same object in three of the rows.
    a->finishKill();
    target->alive = true;
    target->health = healthBefore;
  }
}

TEST_F(ArrowRules, DamageIsTheArrowsSpeedAndBloodFliesOnFromTheArrow) {
  Target* t = enemyAt(300, 400);
  Arrow* a = arrowAt(250, 380, Team::PLAYER, 500);
  // A 3-4-5 triangle: the speed is 500, so the damage must be 500 and not either component.
  a->velocity.set(300, 400);
  // The angle runs from the arrow's origin point to the target's, in degrees. It depends on where
  // the two are, not on the direction of the velocity.
  const double expectedAngle =
      std::atan2((t->y + t->origin.y) - (a->y + a->origin.y), (t->x + t->origin.x) - (a->x + a->origin.x)) *
      180 / M_PI;
  level->hitArrowTarget(a, t);
  EXPECT_EQ(t->hits, 1);
  EXPECT_NEAR(t->lastDamage, 500, 1e-9);
  EXPECT_NEAR(t->lastAngle, expectedAngle, 1e-9);
}

TEST_F(ArrowRules, ArrowStandingStillOnAnAxisPassesThroughFighters) {
  Target* t = enemyAt(300, 400);
  // One zero component is enough. On the second turn only y is zeroed, and the arrow passes
  // through although it still moves right at about 600. Both turns share the target, so its hit
  // count must stay 0 throughout.
  for (int axis = 0; axis < 2; ++axis) {
    SCOPED_TRACE(axis);
    Arrow* a = arrowAt(300, 405, Team::PLAYER);
    (axis == 0 ? a->velocity.x : a->velocity.y) = 0;
    level->hitArrowTarget(a, t);
    EXPECT_EQ(t->hits, 0);
    EXPECT_TRUE(a->flying());
    a->finishKill();
  }
}

TEST_F(ArrowRules, ClosedDoorSlowsTheArrowAndTakesThePush) {
  struct Case {
    double doorScaleX;
    bool slowed;
  };
  // A door counts as closed while its x scale is within 0.2 of zero on either side, with 0.2
  // itself included.
  const Case cases[] = {{0.2, true}, {-0.2, true}, {0, true}, {0.21, false}, {-0.5, false},
                        {1.1, false}};
  auto* door = flx::make<ostrel::Door>(300, 380, 48);
  level->add(door);
  level->doors->add(door);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.doorScaleX);
    for (Team team : {Team::PLAYER, Team::ENEMY}) {
      door->scale.x = c.doorScaleX;
      // The door is reused for every arrow, so the push from the last one must be cleared first.
      door->doorSpeed = 0;
      Arrow* a = arrowAt(300, 400, team, 600);
      const flx::Point before = a->velocity;
      level->hitArrowTarget(a, door);
      const double k = c.slowed ? 1 / 1.2 : 1;
      EXPECT_NEAR(a->velocity.x, before.x * k, 1e-9);
      EXPECT_NEAR(a->velocity.y, before.y * k, 1e-9);
      // The push comes from the slowed horizontal speed: 600 / 1.2 = 500, and 500 / 1000 = 0.5.
      EXPECT_NEAR(door->doorSpeed, c.slowed ? before.x / 1.2 / 1000 : 0, 1e-12);
      EXPECT_TRUE(a->flying()) << "the arrow flies on";
      a->finishKill();
    }
  }
}

TEST_F(ArrowRules, AnArrowHurtsAtMostOneFighter) {
  Target* first = enemyAt(300, 400);
  Target* second = enemyAt(302, 400);
  // The targets span x 300 to 314 and 302 to 316. At 600 pixels a second the arrow moves 10 in one
  // step, from 296 to 306, where it overlaps both.
  arrowAt(296, 410, Team::PLAYER);
  game->step();
  EXPECT_EQ(first->hits + second->hits, 1);
  EXPECT_EQ(first->hits, 1) << "pairs come in the enemies' member order";
}

TEST_F(ArrowRules, WallsStopArrowsAndTheFadeLastsFiveSeconds) {
  // Straight down from above the player onto the ground he stands on.
  ostrel::Player* jim = level->jim;
  Arrow* a = Arrow::fire(nullptr, jim->x + 40, jim->y - 40, 180, 600, Team::PLAYER);
  // Stops at the first frame the arrow no longer flies, or after 30; the assertion below tells a
  // wall hit from running out of frames.
  for (int i = 0; i < 30 && a->flying(); ++i) game->step();
  ASSERT_TRUE(a->fading()) << "the arrow met no wall";
  const double restY = a->y;
  game->step(60);
  EXPECT_EQ(a->y, restY);
  // With the 60 frames above this makes 295, five short of five seconds at 60 a second. The next
  // ten reach 305, so the end of the fade is held to a narrow window and not to an exact frame.
  game->step(4 * 60 - 5);
  EXPECT_TRUE(a->fading());
  game->step(10);
  EXPECT_FALSE(a->exists);
}

}  // namespace
