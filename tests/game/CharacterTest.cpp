// The fighter body: walking pushes, jumping, gravity, hits, arm changes and kill.
#include "ostrel/Character.h"

#include <gtest/gtest.h>

#include "AssetPaths.h"
#include "FighterGame.h"
#include "engine/audio/Sound.h"
#include "engine/core/Make.h"
#include "engine/fx/Bar.h"
#include "engine/fx/Emitter.h"
#include "ostrel/Arm.h"

namespace {

using fightertest::ArenaState;
using fightertest::FighterGame;
using ostrel::Arm;
using ostrel::Character;

class Fighter final : public Character {
 public:
  Fighter(double px, double py) : Character(px, py) {
    makeGraphic(16, 16);
    animation.add("walk", {0}, 10);
  }
};

// A fighter made while a fresh arena is current: in the air, or on the floor (y 300) and settled
// there with velocity.y 0 and jumping false.
Fighter* fighterIn(FighterGame& g, bool onFloor) {
  Fighter* f = nullptr;
  g.enter([&](ArenaState& s) {
    f = flx::make<Fighter>(100, onFloor ? 284 : 50);
    s.add(f);
    if (onFloor) s.grounded.push_back(f);
  });
  if (onFloor) g.step(2);
  return f;
}
Fighter* standingFighter(FighterGame& g) { return fighterIn(g, true); }

int slotOf(const flx::Group& g, const flx::Basic* b) {
  const auto& m = g.members();
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (m[i] == b) return static_cast<int>(i);
  }
  return -1;
}

TEST(Character, ConstructionPutsEmitterAndBarInTheStateAheadOfTheBody) {
  FighterGame g;
  Fighter* f = standingFighter(g);
  EXPECT_EQ(slotOf(*g.state, f->bloodEmitter), 0);
  EXPECT_EQ(slotOf(*g.state, f->healthBar), 1);
  EXPECT_EQ(slotOf(*g.state, f), 2);
  // The default arm is held but never added, so nothing updates or draws it.
  ASSERT_NE(f->getArm(), nullptr);
  EXPECT_EQ(slotOf(*g.state, f->getArm()), -1);
  EXPECT_EQ(f->bloodEmitter->length(), 100);
  EXPECT_EQ(f->bloodEmitter->speed.start.min, 50);
  EXPECT_EQ(f->bloodEmitter->speed.start.max, 80);
  EXPECT_EQ(f->acceleration.y, Character::GRAVITY);
  EXPECT_EQ(f->healthBar->max(), 1);  // the engine's default health
  EXPECT_EQ(f->healthBar->width, 26);
  EXPECT_EQ(f->healthBar->height, 4);
}

TEST(Character, WalkingPushIsProportionalToTheGapToTopSpeed) {
  struct Case {
    const char* name;
    double vx;
    bool jumping;
    bool right;  // moveRight, else moveLeft
    double expectedAx;
    double expectedFacing;
  };
  const Case cases[] = {
      {"from standstill", 0, false, true, 2000, 1},
      {"air control", 0, true, true, 400, 1},
      {"turn-around", 150, false, false, -3500, -1},
      {"turn-around in the air", 150, true, false, -700, -1},
      {"at top speed", 200, false, true, 0, 1},
      {"beyond top speed", 260, false, true, 0, 1},
      {"at top speed leftwards", -200, false, false, 0, -1},
      {"left from standstill", 0, false, false, -2000, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FighterGame g;
    Fighter* f = standingFighter(g);
    f->scale.x = c.right ? -1 : 1;  // facing the other way first
    f->velocity.x = c.vx;
    f->jumping = c.jumping;
    if (c.right) {
      f->moveRight();
    } else {
      f->moveLeft();
    }
    EXPECT_DOUBLE_EQ(f->acceleration.x, c.expectedAx);
    EXPECT_EQ(f->scale.x, c.expectedFacing);
    EXPECT_EQ(f->animation.name, "walk");
  }
}

TEST(Character, JumpOnlyFromTheGroundAndWithGravityOn) {
  FighterGame g;
  Fighter* f = standingFighter(g);
  const double groundY = f->y;
  f->jump(250);
  EXPECT_EQ(f->y, groundY - 4);
  EXPECT_EQ(f->velocity.y, -250);
  EXPECT_TRUE(f->jumping);

  f->jump(500);  // already jumping: ignored
  EXPECT_EQ(f->velocity.y, -250);
  EXPECT_EQ(f->y, groundY - 4);

  // The flight under gravity: up about 50 px more, down to the floor again.
  double top = f->y;
  for (int i = 0; i < 120 && f->jumping; ++i) {
    g.step();
    top = std::min(top, f->y);
  }
  EXPECT_NEAR(groundY - 4 - top, 49.8, 0.2);
  EXPECT_FALSE(f->jumping);
  EXPECT_NEAR(f->y, groundY, 1e-9);
  // Landing cleared the flag, so the next frame may jump again.
  f->jump(250);
  EXPECT_TRUE(f->jumping);
}

TEST(Character, JumpIgnoredWhileGravityIsOff) {
  FighterGame g;
  Fighter* held = standingFighter(g);
  const double y0 = held->y;
  held->ignoreGravity = true;
  held->jump(250);
  EXPECT_FALSE(held->jumping);
  EXPECT_EQ(held->y, y0);
  EXPECT_NE(held->velocity.y, -250);
}

TEST(Character, GravityOffHoldsTheBodyStill) {
  FighterGame g;
  Fighter* f = fighterIn(g, false);
  f->ignoreGravity = true;
  f->velocity.y = 120;
  const double y0 = f->y;
  g.step(60);
  EXPECT_EQ(f->y, y0);
  EXPECT_EQ(f->velocity.y, 0);
  // Gravity back: it falls as any body does.
  f->ignoreGravity = false;
  g.step(30);
  EXPECT_NEAR(f->y - y0, 0.5 * Character::GRAVITY * 0.25, 1e-6);
}

TEST(Character, HitsSubtractHealthSprayBloodAndSoundOnce) {
  FighterGame g;
  Fighter* f = standingFighter(g);
  f->health = 100;
  f->takeDamage(30, 90);
  EXPECT_EQ(f->health, 70);
  EXPECT_EQ(f->bloodEmitter->launchAngle.min, 65);
  EXPECT_EQ(f->bloodEmitter->launchAngle.max, 115);
  g.step();
  EXPECT_EQ(f->bloodEmitter->countLiving(), 30);
  f->takeDamage(-10, 0);  // negative damage heals
  f->takeDamage(500, 0);  // and nothing stops health going below 0
  EXPECT_EQ(f->health, -420);
  g.step();
  EXPECT_EQ(f->bloodEmitter->countLiving(), 60);
  // The hit sound was still playing: the later hits did not start it again.
  EXPECT_EQ(FighterGame::timesPlayed(AssetPaths::flesh_hit__mp3), 1);
  // Blood flies for half a second.
  g.step(31);
  EXPECT_EQ(f->bloodEmitter->countLiving(), 0);
}

TEST(Character, BarAndBloodFollowThePivotOneFrameBehind) {
  FighterGame g;
  Fighter* f = fighterIn(g, false);
  f->velocity.x = 60;
  const double x0 = f->x;
  const double y0 = f->y;
  g.step();
  EXPECT_EQ(f->bloodEmitter->x, x0 + f->origin.x);
  EXPECT_EQ(f->bloodEmitter->y, y0 + f->origin.y);
  // The bar's centre is 10 px above the body's top edge, centred on the pivot.
  EXPECT_EQ(f->healthBar->x, x0 + f->origin.x - 13);
  EXPECT_EQ(f->healthBar->y, y0 - 2 - 10);
  EXPECT_NE(f->x, x0);
}

TEST(Character, PickupArmSwapsArmsInTheStateMemberList) {
  FighterGame g;
  Fighter* f = nullptr;
  Arm* first = nullptr;
  Arm* second = nullptr;
  g.enter([&](ArenaState& s) {
    f = flx::make<Fighter>(100, 284);
    s.add(f);
    first = flx::make<Arm>();
    second = flx::make<Arm>();
  });
  flx::Group& members = *g.state;
  const int end = members.length();
  f->pickupArm(first);
  EXPECT_EQ(slotOf(members, first), end);
  EXPECT_TRUE(first->alive);

  f->pickupArm(second);
  EXPECT_FALSE(first->alive);
  EXPECT_EQ(slotOf(members, first), -1);
  EXPECT_EQ(slotOf(members, second), end);  // the slot the first arm left
  EXPECT_EQ(f->getArm(), second);

  // The held arm again: killed, removed and added back revived.
  f->pickupArm(second);
  EXPECT_TRUE(second->alive);
  EXPECT_EQ(slotOf(members, second), end);

  // A put-away arm comes back alive when taken up again.
  f->pickupArm(first);
  EXPECT_TRUE(first->alive && first->exists);
  EXPECT_FALSE(second->alive);
  EXPECT_EQ(slotOf(members, first), end);
}

TEST(Character, KillEndsArmBarAndBloodButNotTheBody) {
  FighterGame g;
  Fighter* f = nullptr;
  Arm* a = nullptr;
  g.enter([&](ArenaState& s) {
    f = flx::make<Fighter>(100, 284);
    s.add(f);
    a = flx::make<Arm>();
    f->pickupArm(a);
  });
  f->takeDamage(1, 0);
  g.step();
  f->kill();
  EXPECT_FALSE(a->alive);
  EXPECT_FALSE(f->healthBar->alive);
  EXPECT_FALSE(f->bloodEmitter->alive);
  EXPECT_EQ(f->bloodEmitter->countLiving(), 0);
  EXPECT_TRUE(f->alive && f->exists && f->visible);

  f->arm = nullptr;
  f->healthBar->revive();
  f->kill();
  EXPECT_FALSE(f->healthBar->alive);
}

}  // namespace
