// The play state and its enemies: the spawn table, patrol nodes by name, standing on the terrain,
// touch damage and the removal of faded enemies.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "FighterGame.h"
#include "PlayState.h"
#include "engine/core/Log.h"
#include "engine/fx/Bar.h"
#include "engine/fx/Emitter.h"
#include "engine/tiles/TiledMap.h"
#include "ostrel/Arm.h"
#include "ostrel/EnemyArcher.h"
#include "ostrel/EnemySword.h"
#include "ostrel/Player.h"

namespace {

using fightertest::FighterGame;
using ostrel::Enemy;

std::vector<Enemy*> enemiesOf(const PlayState& s) {
  std::vector<Enemy*> out;
  for (flx::Basic* m : s.enemies->members()) {
    if (auto* e = dynamic_cast<Enemy*>(m)) out.push_back(e);
  }
  return out;
}

std::ptrdiff_t slotOf(const flx::State& s, const flx::Basic* b) {
  const auto& m = s.members();
  return std::find(m.begin(), m.end(), b) - m.begin();
}

// What the map file says each enemy should be, read straight from the file.
struct Expected {
  std::string name;
  const char* kind;
  double x, y;
  std::vector<flx::Point> patrol;
};

std::vector<Expected> readEnemies(const std::string& file) {
  flx::TiledMap map(qhtest::repoRoot() + "/" + file);
  std::vector<Expected> out;
  for (const flx::TiledLayer* layer : map.allLayers()) {
    if (layer->type != flx::TiledLayerType::OBJECT) continue;
    for (const flx::TiledObject& o : static_cast<const flx::TiledObjectLayer&>(*layer).objects) {
      if (layer->name == "objects" && (o.type == "enemy" || o.type == "enemy_bow")) {
        out.push_back({o.name, o.type == "enemy" ? "sword" : "archer", double(o.x), double(o.y), {}});
      }
      if (layer->name == "nodes" && o.name == "patrol") {
        for (Expected& e : out) {
          if (e.name == o.properties.get("enemy_name")) e.patrol.emplace_back(o.x, o.y);
        }
      }
    }
  }
  return out;
}

TEST(PlayStateEnemies, ShippedLevelsSpawnEveryEnemyWithItsPatrolAndSetItOnTheFloor) {
  FighterGame g;
  for (int level : {1, 2, 3}) {
    SCOPED_TRACE(level);
    const std::vector<Expected> expected = readEnemies(std::string(PlayState::mapFile(level)));
    PlayState* s = g.base.start<PlayState>(level);
    const std::vector<Enemy*> enemies = enemiesOf(*s);
    ASSERT_EQ(enemies.size(), expected.size());
    ASSERT_FALSE(enemies.empty());
    for (std::size_t i = 0; i < enemies.size(); ++i) {
      SCOPED_TRACE(expected[i].name);
      EXPECT_EQ(enemies[i]->getName(), expected[i].name);
      EXPECT_STREQ(enemies[i]->kind(), expected[i].kind);
      EXPECT_EQ(enemies[i]->jimPointer, s->jim);
      EXPECT_EQ(enemies[i]->x, expected[i].x);
      EXPECT_EQ(enemies[i]->patrolPoints, expected[i].patrol);
      EXPECT_FALSE(enemies[i]->detected);
    }
    // Two seconds later every enemy has dropped onto its floor, 2 px below its map object.
    g.step(120);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
      SCOPED_TRACE(expected[i].name);
      EXPECT_NEAR(enemies[i]->y + enemies[i]->height, expected[i].y + 2, 0.5);
      EXPECT_TRUE(enemies[i]->patrolling);
    }
  }
}

class EnemyFixtureMap : public ::testing::Test {
 protected:
  void SetUp() override {
    flx::log::setEcho(false);
    level = g.base.start<PlayState>(0);
    flx::log::clear();
    level->loadMapFile("tests/game/fixtures/enemies.tmx");
  }
  void TearDown() override { flx::log::setEcho(true); }

  Enemy* named(const std::string& name, int nth = 0) {
    for (Enemy* e : enemiesOf(*level)) {
      if (e->getName() == name && nth-- == 0) return e;
    }
    return nullptr;
  }

  FighterGame g;
  PlayState* level = nullptr;
};

TEST_F(EnemyFixtureMap, KindsJoinTheGroupThenTheStateAndNodesFindThemByName) {
  // A patrol point naming nobody is most likely a misspelt name: said, with the node's id.
  EXPECT_EQ(flx::log::lines(), (std::vector<std::string>{"Background load failed",
                                                         "Patrol point 13 names enemy ghost, which the map does not have"}));
  const std::vector<Enemy*> enemies = enemiesOf(*level);
  ASSERT_EQ(enemies.size(), 4u);
  EXPECT_NE(dynamic_cast<ostrel::EnemySword*>(enemies[0]), nullptr);
  EXPECT_NE(dynamic_cast<ostrel::EnemyArcher*>(enemies[1]), nullptr);
  EXPECT_NE(dynamic_cast<ostrel::EnemySword*>(enemies[2]), nullptr);
  EXPECT_EQ(enemies[3]->getName(), "brute");
  for (Enemy* e : enemies) {
    // What the constructor adds (blood, bar, arm) comes ahead of the body, which the loader adds.
    EXPECT_LT(slotOf(*level, e->bloodEmitter), slotOf(*level, e->healthBar));
    EXPECT_LT(slotOf(*level, e->healthBar), slotOf(*level, e->getArm()));
    EXPECT_LT(slotOf(*level, e->getArm()), slotOf(*level, e));
    EXPECT_EQ(e->y, 94);
  }
  // Both twins get both of their points, in node order; the ghost's node is dropped (with its line).
  const std::vector<flx::Point> twin{{450, 134}, {520, 134}};
  EXPECT_EQ(named("twin", 0)->patrolPoints, twin);
  EXPECT_EQ(named("twin", 1)->patrolPoints, twin);
  EXPECT_EQ(named("bowman")->patrolPoints, std::vector<flx::Point>{flx::Point(850, 134)});
  EXPECT_TRUE(named("brute")->patrolPoints.empty());
  EXPECT_FALSE(named("brute")->patrolling);
}

// The brute comes down on Jim's spawn: it sees him at once (and hops, as it stands still) and
// stays on him, hurting him 100 in each frame of contact.
TEST_F(EnemyFixtureMap, ALiveEnemyHurtsJimByTouchADyingOneDoesNot) {
  ostrel::Player* jim = level->jim;
  Enemy* brute = named("brute");
  int hurtFrames = 0;
  for (int frame = 0; frame < 180 && hurtFrames < 20; ++frame) {
    const double before = jim->health;
    g.step();
    const double loss = before - jim->health;
    EXPECT_TRUE(loss == 0 || loss == 100) << "frame " << frame << " loss " << loss;
    hurtFrames += loss > 0;
  }
  EXPECT_EQ(hurtFrames, 20);
  EXPECT_TRUE(brute->detected);

  brute->takeDamage(1e6, 0);
  g.step();
  ASSERT_FALSE(brute->alive);
  const double health = jim->health;
  g.step(60);
  EXPECT_TRUE(jim->overlaps(*brute));  // still in contact, frozen where it died
  EXPECT_EQ(jim->health, health);
}

TEST_F(EnemyFixtureMap, AFadedEnemyLeavesTheGroupAndItsSlotStaysEmpty) {
  Enemy* first = named("twin", 0);
  ASSERT_EQ(level->enemies->members().front(), first);
  first->takeDamage(1e6, 0);
  g.step(60);
  EXPECT_EQ(level->enemies->members().front(), first);  // still fading
  g.step(65);
  EXPECT_EQ(level->enemies->members().front(), nullptr);
  EXPECT_EQ(level->enemies->members().size(), 4u);
  EXPECT_EQ(enemiesOf(*level).size(), 3u);
  EXPECT_EQ(slotOf(*level, first), static_cast<std::ptrdiff_t>(level->members().size()));
}

}  // namespace

// Jim is made at the map's origin and then moved to his spawn: his first frame must not sweep
// the whole way from the origin, or anything in between would touch him before he ever moved.
TEST(PlayStateFirstFrame, JimDoesNotSweepFromTheOriginToHisSpawn) {
  FighterGame g;
  flx::log::setEcho(false);
  PlayState* level = g.base.start<PlayState>(0);
  level->loadMapFile("tests/game/fixtures/far_enemy.tmx");
  flx::log::setEcho(true);
  ASSERT_NE(level->jim, nullptr);
  ASSERT_EQ(enemiesOf(*level).size(), 1u);
  g.step();
  EXPECT_EQ(level->jim->health, 10000) << "the sentry 300 px away hurt Jim on his first frame";
  EXPECT_NEAR(level->jim->x, 400, 1);
}
