// What every enemy does: its build, the patrol loop, noticing Jim by distance or by a hit, the
// shout and grunts, and the fade after death.
#include "ostrel/Enemy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "AssetPaths.h"
#include "EnemyArena.h"
#include "engine/audio/Sound.h"
#include "engine/fx/Bar.h"
#include "engine/fx/Ease.h"
#include "engine/fx/Emitter.h"
#include "ostrel/BowBasic.h"
#include "ostrel/EnemyArcher.h"
#include "ostrel/EnemySword.h"
#include "ostrel/Sword.h"

namespace {

using enemytest::ArenaState;
using enemytest::EnemyArena;
using enemytest::STANDING_Y;
using ostrel::Enemy;
using ostrel::EnemyArcher;
using ostrel::EnemySword;

// Only addresses are compared and `b` is not read through, so it can be asked about a part that
// has already been taken out of the state. The search covers the state's direct members, not the
// contents of groups among them.
bool inState(const flx::State& s, const flx::Basic* b) {
  const auto& m = s.members();
  return std::find(m.begin(), m.end(), b) != m.end();
}

TEST(Enemy, EachKindIsBuiltWithItsOwnNumbers) {
  // Returning the base pointer from `make` lets one loop check both kinds. The numbers after it
  // are positional in the table below: health, top speed, speed change, detection distance.
  struct Kind {
    const char* label;
    std::function<Enemy*(EnemyArena&, ArenaState&)> make;
    double health, speedMax, speedChange;
    int detectDistance;
    const char* armName;
  };
  const Kind kinds[] = {
      {"sword", [](EnemyArena& a, ArenaState& s) { return a.spawn<EnemySword>(s, 300, 120, "bob"); },
       2000, 100, 2, 70, "Sword"},
      {"archer", [](EnemyArena& a, ArenaState& s) { return a.spawn<EnemyArcher>(s, 300, 120, "bob"); },
       1000, 60, 10, 200, "Bow"},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.label);
    EnemyArena a;
    Enemy* e = nullptr;
    double startY = 0;
    // The start height has to be read inside the callback, because enter() also runs the frame
    // that creates the state, and by its end the enemy may have moved. The map object is at y 120,
    // so 120 - 40 gives the 80 expected below.
    a.enter(20, [&](ArenaState& s) {
      e = k.make(a, s);
      startY = e->y;
    });
    EXPECT_EQ(startY, 80);  // 40 px above the map object
    EXPECT_EQ(e->getName(), "bob");
    EXPECT_EQ(e->health, k.health);
    EXPECT_EQ(e->healthBar->max(), k.health);
    EXPECT_EQ(e->movementSpeedMax, k.speedMax);
    EXPECT_EQ(e->movementSpeedChange, k.speedChange);
    EXPECT_EQ(e->detectDistance, k.detectDistance);
    EXPECT_EQ(e->frameWidth, 14);
    EXPECT_EQ(e->frameHeight, 30);
    EXPECT_EQ(e->animation.name, "idle");
    ASSERT_NE(e->getArm(), nullptr);
    EXPECT_EQ(e->getArm()->getName(), k.armName);
    EXPECT_TRUE(inState(*a.game.state, e->getArm()));  // picked up, so drawn
    EXPECT_FALSE(e->detected);
    EXPECT_FALSE(e->patrolling);
  }
}

TEST(Enemy, ArcherHoldsAnEnemyBasicBowWithALargeStock) {
  EnemyArena a;
  EnemyArcher* e = nullptr;
  a.enter(20, [&](ArenaState& s) { e = a.spawn<EnemyArcher>(s, 300); });
  auto* bow = dynamic_cast<ostrel::BowBasic*>(e->getArm());
  // The cast gives null if the arm is another kind of weapon, so this must stop the test before
  // the fields are read.
  ASSERT_NE(bow, nullptr);
  EXPECT_EQ(bow->maxPower, 1000);
  EXPECT_EQ(bow->chargeTime, 5);
  EXPECT_EQ(bow->minPower, 100);
  EXPECT_EQ(bow->team, ostrel::Team::ENEMY);
  EXPECT_EQ(bow->getAmmo(), 1000);
}

// The archer walks without hops, so its route shows the patrol rule plainly.
TEST(Enemy, PatrolVisitsItsPointsInNodeOrderAndLoops) {
  EnemyArena a;
  EnemyArcher* e = nullptr;
  // From x 300 the nearest point is 340, yet 400 comes first in the list, so a route sorted by x
  // or by distance would fail. With Jim at 20 the archer stays well outside its 200 px distance,
  // and no alert cuts the patrol short.
  const std::vector<double> points{400, 340, 460};
  a.enter(20, [&](ArenaState& s) {
    e = a.spawn<EnemyArcher>(s, 300);
    for (double px : points) e->addPatrolPoint(flx::Point(px, 0));
  });
  ASSERT_TRUE(e->patrolling);
  std::vector<int> reached;
  // Five arrivals take 100 + 60 + 120 + 60 + 60 = 400 px, about 400 frames at 60 px a second. The
  // limit of 480 leaves some room for speeding up and turning, and ends the loop if the archer
  // gets stuck.
  for (int frame = 0; frame < 480 && reached.size() < 5; ++frame) {
    const int before = e->patrolPointIndex;
    a.game.step();
    // The index moves on in the frame a point counts as reached, so the old index names that point
    // and the archer must still be within 4 px of it.
    if (e->patrolPointIndex != before) {
      reached.push_back(before);
      EXPECT_LT(std::abs(e->x - points[static_cast<std::size_t>(before)]), 4) << "reached " << before;
    }
  }
  // The second 0 shows the index wrapping round after the last point.
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 0, 1}));
  EXPECT_FALSE(e->detected);
}

TEST(Enemy, OnePointIsHeldAndNoPointsMeansStandingStill) {
  EnemyArena a;
  EnemyArcher* one = nullptr;
  EnemyArcher* none = nullptr;
  a.enter(20, [&](ArenaState& s) {
    one = a.spawn<EnemyArcher>(s, 300);
    one->addPatrolPoint(flx::Point(330, 0));
    none = a.spawn<EnemyArcher>(s, 500);
  });
  // Five seconds is far more than the 30 px to the point needs, so the rest of the time tests that
  // the archer stays near it.
  a.game.step(300);
  EXPECT_EQ(one->patrolPointIndex, 0);
  EXPECT_LT(std::abs(one->x - 330), 8);
  // An exact match, since an enemy without points should not be pushed at all, not even by a
  // fraction of a pixel.
  EXPECT_EQ(none->x, 500);
  EXPECT_FALSE(none->patrolling);
  EXPECT_EQ(none->animation.name, "idle");
}

// Jim and the enemy stand on the same floor, so their corners are `gap` apart; the test is
// strictly less than the enemy's distance.
TEST(Enemy, NoticesJimOnlyInsideItsDistanceAndShoutsOnce) {
  struct Case {
    bool archer;
    double gap;
    bool detected;
  };
  const Case cases[] = {{false, 69, true}, {false, 70, false}, {true, 199, true}, {true, 200, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.archer ? "archer " : "sword ") << c.gap);
    EnemyArena a;
    Enemy* e = nullptr;
    a.enter(100, [&](ArenaState& s) {
      // The two spawns return different pointer types, so both need the cast to the base before
      // the conditional can choose between them. With Jim at 100, the gap is simply added to his
      // x.
      e = c.archer ? static_cast<Enemy*>(a.spawn<EnemyArcher>(s, 100 + c.gap))
                   : static_cast<Enemy*>(a.spawn<EnemySword>(s, 100 + c.gap));
    });
    a.game.step(3);
    EXPECT_EQ(e->detected, c.detected);
    // A second more in range would give a repeated shout time to show up in the sound log.
    a.game.step(60);
    EXPECT_EQ(EnemyArena::framesPlayed(AssetPaths::enemy_hey__mp3).size(), c.detected ? 1u : 0u);
  }
}

TEST(Enemy, WithNoHealthLeftItNoticesNothingAndDies) {
  EnemyArena a;
  EnemySword* e = nullptr;
  a.enter(100, [&](ArenaState& s) {
    e = a.spawn<EnemySword>(s, 120);
    // Set before the enemy's first update. At 20 px from Jim, well inside the sword enemy's 70, it
    // would otherwise be alerted at once.
    e->health = 0;
  });
  a.game.step(2);
  EXPECT_FALSE(e->detected);
  EXPECT_FALSE(e->alive);
  EXPECT_TRUE(EnemyArena::framesPlayed(AssetPaths::enemy_hey__mp3).empty());
}

TEST(Enemy, AHitFromAfarAlertsWithTheShoutAndLaterHitsGrunt) {
  EnemyArena a;
  EnemyArcher* e = nullptr;
  a.enter(20, [&](ArenaState& s) { e = a.spawn<EnemyArcher>(s, 600); });
  // At 580 px Jim is far beyond the archer's 200, so only the hit can alert it. No frame is
  // stepped before the checks, which shows that takeDamage() itself raises the alarm and starts
  // the shout.
  e->takeDamage(10, 0);
  EXPECT_TRUE(e->detected);
  EXPECT_FALSE(e->patrolling);
  EXPECT_EQ(e->health, 990);
  EXPECT_EQ(EnemyArena::framesPlayed(AssetPaths::enemy_hey__mp3).size(), 1u);
  const flx::Sound* grunts[] = {e->hitSound1, e->hitSound2, e->hitSound3};
  // The alerting hit uses the shout in place of a grunt.
  for (const flx::Sound* g : grunts) EXPECT_FALSE(g->playing());

  std::set<int> picked;
  // Thirty hits of 1 leave 960 of the 1000 health, so the enemy survives the loop, and they give
  // the random pick ample chance to choose each of the three grunts.
  for (int hit = 0; hit < 30; ++hit) {
    e->takeDamage(1, 0);
    EXPECT_TRUE(grunts[e->hitSoundRand]->playing()) << "hit " << hit;
    picked.insert(e->hitSoundRand);
    a.game.step(20);
  }
  EXPECT_EQ(picked, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(EnemyArena::framesPlayed(AssetPaths::enemy_hey__mp3).size(), 1u);
}

// A sword enemy killed in mid-air: it hangs there, fades on the circular ease-out curve and
// is gone after two seconds, with its arm, bar and blood taken out of the state.
TEST(Enemy, DeathHangsInTheAirFadesForTwoSecondsThenLeavesTheState) {
  EnemyArena a;
  EnemySword* e = nullptr;
  a.enter(20, [&](ArenaState& s) {
    // Built by hand because spawn() would also list it in `grounded`, and the floor would then
    // hold it up.
    e = flx::make<EnemySword>(a.jim, "falling", 400, 140);  // not on the floor: it falls
    s.add(e);
  });
  a.game.step(10);
  // It must really be falling here, or the zero velocity checked after death would prove nothing.
  ASSERT_GT(e->velocity.y, 0);
  e->takeDamage(5000, 90);
  a.game.step();  // its update notices the health and kills it
  ASSERT_FALSE(e->alive);
  EXPECT_TRUE(e->exists);
  EXPECT_EQ(e->velocity, flx::Point(0, 0));
  EXPECT_EQ(e->acceleration.y, 0);
  EXPECT_FALSE(e->getArm()->alive);
  EXPECT_FALSE(e->healthBar->alive);
  EXPECT_FALSE(e->bloodEmitter->alive);
  // Position and sword angle are kept from the frame of death, to show later that neither the body
  // nor the arm moves during the fade.
  const flx::Point at(e->x, e->y);
  const double swordAngle = e->getArm()->angle;

  a.game.step(60);
  // 60 of the 120 frames is half the fade: circOut(0.5) is the root of 0.75, about 0.866, leaving
  // an alpha near 0.134. A linear fade would still be at 0.5. The tolerance covers a frame of
  // offset.
  EXPECT_NEAR(e->alpha, 1 - flx::Ease::circOut(0.5), 0.02);
  EXPECT_EQ(flx::Point(e->x, e->y), at);
  EXPECT_EQ(e->getArm()->angle, swordAngle);
  EXPECT_TRUE(inState(*a.game.state, e));

  // This makes 118 frames since the kill, just short of two seconds. The four after it pass the
  // 120 mark, so the end is pinned to within a few frames.
  a.game.step(58);
  EXPECT_TRUE(e->exists);
  a.game.step(4);
  EXPECT_FALSE(e->exists);
  EXPECT_EQ(e->alpha, 0);
  for (const flx::Basic* part : {static_cast<const flx::Basic*>(e), static_cast<const flx::Basic*>(e->getArm()),
                                 static_cast<const flx::Basic*>(e->healthBar),
                                 static_cast<const flx::Basic*>(e->bloodEmitter)}) {
    EXPECT_FALSE(inState(*a.game.state, part));
  }
}

}  // namespace
