// Overlap and collide: separation, immovable, touching, callback pairs and order, tunnelling, broad phase.
#include "engine/tiles/Collision.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/G.h"
#include "engine/core/Globals.h"
#include "engine/core/Group.h"
#include "engine/tiles/Tilemap.h"
#include "support/PlainTiles.h"

namespace {

class CollisionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    flx::assets::setRoot(std::getenv("QH_ROOT"));
    flx::G::worldBounds = flx::Rect(-1000, -1000, 4000, 4000);
  }
  void TearDown() override { flx::G::worldBounds = flx::Rect(-10, -10, flx::G::width + 20, flx::G::height + 20); }
};

// An object that moved this frame from `from` to `to`.
void place(flx::Object& o, flx::Point from, flx::Point to) {
  o.last = from;
  o.setPosition(to.x, to.y);
}

struct SeparationCase {
  const char* what;
  flx::Point fromA, toA, velocityA;
  bool immovableB;
  flx::Point fromB, toB, velocityB;
  flx::Point expectA, expectB;
  flx::Point expectVelocityA, expectVelocityB;
  flx::Sides touchingA, touchingB;
};

// A and B are 10 x 10.
const SeparationCase kSeparationCases[] = {
    {"right into a wall", {0, 0}, {8, 0}, {300, 0}, true, {15, 0}, {15, 0}, {0, 0}, {5, 0}, {15, 0}, {0, 0}, {0, 0},
     flx::Object::RIGHT, flx::Object::LEFT},
    {"down onto a floor", {0, 0}, {0, 3}, {0, 200}, true, {0, 12}, {0, 12}, {0, 0}, {0, 2}, {0, 12}, {0, 0}, {0, 0},
     flx::Object::FLOOR, flx::Object::CEILING},
    {"up into a ceiling", {0, 14}, {0, 8}, {0, -200}, true, {0, 0}, {0, 0}, {0, 0}, {0, 10}, {0, 0}, {0, 0}, {0, 0},
     flx::Object::CEILING, flx::Object::FLOOR},
    {"the wall's velocity is taken", {0, 0}, {8, 0}, {300, 0}, true, {15, 0}, {15, 0}, {-50, 0}, {5, 0}, {15, 0},
     {-50, 0}, {-50, 0}, flx::Object::RIGHT, flx::Object::LEFT},
    {"two movable share and swap", {0, 0}, {4, 0}, {240, 0}, false, {16, 0}, {12, 0}, {-240, 0}, {3, 0}, {13, 0},
     {-240, 0}, {240, 0}, flx::Object::RIGHT, flx::Object::LEFT},
    {"deeper than the bias is left alone", {0, 0}, {1, 0}, {60, 0}, true, {2, 0}, {2, 0}, {0, 0}, {1, 0}, {2, 0},
     {60, 0}, {0, 0}, flx::Object::NONE, flx::Object::NONE},
};

TEST_F(CollisionTest, SeparatesXThenYWithImmovableAndTouching) {
  for (const SeparationCase& c : kSeparationCases) {
    SCOPED_TRACE(c.what);
    flx::Object a(0, 0, 10, 10);
    flx::Object b(0, 0, 10, 10);
    place(a, c.fromA, c.toA);
    place(b, c.fromB, c.toB);
    a.velocity = c.velocityA;
    b.velocity = c.velocityB;
    b.immovable = c.immovableB;
    const bool expected = c.touchingA != flx::Object::NONE;
    EXPECT_EQ(flx::G::collide(&a, &b), expected);
    EXPECT_EQ(a.getPosition(), c.expectA);
    EXPECT_EQ(b.getPosition(), c.expectB);
    EXPECT_EQ(a.velocity, c.expectVelocityA);
    EXPECT_EQ(b.velocity, c.expectVelocityB);
    EXPECT_EQ(a.touching, c.touchingA);
    EXPECT_EQ(b.touching, c.touchingB);
  }
}

TEST_F(CollisionTest, NothingSeparatesWhatMayNotCollide) {
  struct Case {
    const char* what;
    bool solidA;
    flx::Sides sidesB;
    bool bothImmovable;
  };
  const Case cases[] = {
      {"not solid", false, flx::Object::ANY, false},
      {"the wall lets this side through", true, flx::Object::UP | flx::Object::DOWN | flx::Object::RIGHT, false},
      {"both immovable", true, flx::Object::ANY, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    flx::Object a(0, 0, 10, 10);
    flx::Object wall(15, 0, 10, 10);
    place(a, {0, 0}, {8, 0});
    wall.last = {15, 0};
    wall.immovable = true;
    a.immovable = c.bothImmovable;
    a.solid = c.solidA;
    wall.allowCollisions = c.sidesB;
    bool notified = false;
    EXPECT_FALSE(flx::G::collide(&a, &wall, [&](flx::Object*, flx::Object*) { notified = true; }));
    EXPECT_FALSE(notified);
    EXPECT_EQ(a.x, 8);
    // Overlap still sees them: it tests boxes, not collision rules.
    EXPECT_TRUE(flx::G::overlap(&a, &wall));
  }
}

TEST_F(CollisionTest, CallbacksComeOncePerPairInArgumentOrder) {
  // Three arrows against a group holding a nested group and a lone target, all overlapping.
  std::vector<std::unique_ptr<flx::Object>> objects;
  auto make = [&](double px) {
    objects.push_back(std::make_unique<flx::Object>(px, 0, 10, 10));
    objects.back()->last = {px, 0};
    return objects.back().get();
  };
  flx::Group arrows;
  flx::Object* a1 = make(0);
  flx::Object* a2 = make(1);
  flx::Object* a3 = make(2);
  arrows.add(a1);
  arrows.add(a2);
  arrows.add(a3);
  flx::Group doors;
  flx::Object* d1 = make(3);
  doors.add(d1);
  flx::Object* gone = make(4);
  gone->exists = false;
  doors.add(gone);
  flx::Object* outside = make(5000);  // beyond the world bounds
  doors.add(outside);
  flx::Group targets;
  targets.add(&doors);
  flx::Object* jim = make(5);
  targets.add(jim);
  targets.add(a2);  // an arrow that is also a target is never paired with itself

  std::vector<std::pair<flx::Object*, flx::Object*>> pairs;
  const auto record = [&](flx::Object* x, flx::Object* y) { pairs.emplace_back(x, y); };
  EXPECT_TRUE(flx::G::overlap(&arrows, &targets, record));
  const std::vector<std::pair<flx::Object*, flx::Object*>> expected{
      {a1, d1}, {a1, jim}, {a1, a2}, {a2, d1}, {a2, jim}, {a3, d1}, {a3, jim}, {a3, a2}};
  EXPECT_EQ(pairs, expected);

  // A group against itself: every pair once, in member order.
  pairs.clear();
  EXPECT_TRUE(flx::G::overlap(&arrows, nullptr, record));
  EXPECT_EQ(pairs, (std::vector<std::pair<flx::Object*, flx::Object*>>{{a1, a2}, {a1, a3}, {a2, a3}}));

  // A callback that ends an object stops that object's later pairs: an arrow hurts one target.
  pairs.clear();
  flx::G::overlap(&arrows, &targets, [&](flx::Object* x, flx::Object* y) {
    pairs.emplace_back(x, y);
    x->exists = false;
  });
  EXPECT_EQ(pairs, (std::vector<std::pair<flx::Object*, flx::Object*>>{{a1, d1}, {a2, d1}, {a3, d1}}));

  // No pair at all: false and no call.
  jim->exists = false;
  d1->exists = false;
  a1->exists = a3->exists = true;
  EXPECT_FALSE(flx::G::overlap(a1, &doors, record));
}

TEST_F(CollisionTest, OverlapGoesByWhereThingsAreAndCollideByHowTheyGotThere) {
  // Placed from (0, 0) to (500, 0) in one frame, past a wall at 200.
  flx::Object placed(0, 0, 10, 10);
  place(placed, {0, 0}, {500, 0});
  flx::Object wall(200, 0, 10, 10);
  wall.immovable = true;
  EXPECT_FALSE(flx::G::overlap(&placed, &wall));
  EXPECT_TRUE(flx::G::collide(&placed, &wall));
  EXPECT_EQ(placed.x, 190);
}

struct TunnelCase {
  const char* what;
  flx::Point start;
  flx::Point velocity;
  flx::Sides side;
};

TEST_F(CollisionTest, FastObjectsDoNotTunnelThroughOneTileWalls) {
  // A 20 x 20 tile room: a one-tile wall in column 10 and a one-tile floor in row 10.
  std::vector<int> cells(20 * 20, 0);
  for (int r = 0; r < 20; ++r) cells[std::size_t(r) * 20 + 10] = 1;
  for (int c = 0; c < 20; ++c) cells[std::size_t(10) * 20 + c] = 1;
  flx::Tilemap map;
  map.loadMapFromArray(cells, 20, 20, qhtest::PLAIN_TILES, 16, 16, flx::AutoTiling::OFF, 1, 1, 1);
  const TunnelCase cases[] = {
      {"right at 1000 px/s", {20, 40}, {1000, 0}, flx::Object::RIGHT},
      {"left at 1000 px/s", {250, 40}, {-1000, 0}, flx::Object::LEFT},
      {"down at 1000 px/s", {20, 20}, {0, 1000}, flx::Object::FLOOR},
      {"up at 1000 px/s", {20, 250}, {0, -1000}, flx::Object::CEILING},
      {"diagonally at 1400 px/s", {20, 20}, {990, 990}, flx::Object::RIGHT},
      {"right at 3000 px/s", {20, 40}, {3000, 0}, flx::Object::RIGHT},
  };
  for (const TunnelCase& c : cases) {
    SCOPED_TRACE(c.what);
    flx::Object arrow(c.start.x, c.start.y, 8, 3);
    arrow.velocity = c.velocity;
    const bool startsLeft = arrow.x < 160;
    const bool startsAbove = arrow.y < 160;
    flx::Sides touched = flx::Object::NONE;
    for (int frame = 0; frame < 60; ++frame) {
      arrow.update(flx::G::elapsed);
      flx::G::collide(&arrow, &map);
      touched |= arrow.touching;
      ASSERT_EQ(arrow.x + arrow.width <= 160, startsLeft) << "frame " << frame << " x " << arrow.x;
      ASSERT_EQ(arrow.y + arrow.height <= 160, startsAbove) << "frame " << frame << " y " << arrow.y;
    }
    EXPECT_NE(touched & c.side, 0u);
  }
}

TEST_F(CollisionTest, TilemapCollisionFollowsItsFlagsAndCallsBackWithTheMap) {
  // A floor of solid tiles; the decoration map has the same cells but was loaded with no sides.
  std::vector<int> cells(8 * 4, 0);
  for (int c = 0; c < 8; ++c) cells[std::size_t(3) * 8 + c] = 2;
  flx::Tilemap floor;
  floor.loadMapFromArray(cells, 8, 4, qhtest::PLAIN_TILES, 16, 16, flx::AutoTiling::OFF, 1, 1, 1);
  flx::Tilemap decoration;
  decoration.allowCollisions = flx::Object::NONE;
  decoration.loadMapFromArray(cells, 8, 4, qhtest::PLAIN_TILES, 16, 16, flx::AutoTiling::OFF, 1, 1, 1);
  decoration.allowCollisions = flx::Object::ANY;  // too late: the tiles kept the flags of loading

  flx::Object body(20, 30, 10, 16);
  body.acceleration.y = 600;
  std::vector<std::pair<flx::Object*, flx::Object*>> pairs;
  for (int frame = 0; frame < 30; ++frame) {
    body.update(flx::G::elapsed);
    flx::G::collide(&decoration, &body);
    flx::G::collide(&floor, &body, [&](flx::Object* x, flx::Object* y) { pairs.emplace_back(x, y); });
  }
  EXPECT_DOUBLE_EQ(body.y + body.height, 48);  // standing on row 3
  EXPECT_TRUE(body.isTouching(flx::Object::FLOOR));
  ASSERT_FALSE(pairs.empty());
  EXPECT_EQ(pairs.front(), (std::pair<flx::Object*, flx::Object*>{&floor, &body}));
  EXPECT_FALSE(flx::G::overlap(&body, &decoration));
}

// The grid must find exactly the pairs a test of every pair finds, in the same order. The
// objects moved this frame; overlap goes by where they are now.
struct BroadPhaseCase {
  const char* what;
  flx::Rect world;
  bool self;
};

// Every pair test, the grid and the engine's own choice find the same pairs in the same order:
// two groups and one against itself, in a world the size of the boxes' area and in one a
// hundred times larger (the grid then covers only where the boxes are).
TEST_F(CollisionTest, BroadPhaseFindsWhatEveryPairTestFinds) {
  const BroadPhaseCase cases[] = {
      {"two groups", flx::Rect(0, 0, 2000, 2000), false},
      {"one group against itself", flx::Rect(0, 0, 2000, 2000), true},
      {"two groups in a huge world", flx::Rect(-100000, -100000, 200000, 200000), false},
  };
  for (const BroadPhaseCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> pos(-100, 2100);
    std::uniform_real_distribution<double> size(1, 40);
    flx::G::worldBounds = c.world;
    std::vector<std::unique_ptr<flx::Object>> objects;
    flx::Group a;
    flx::Group b;
    for (int i = 0; i < 1500; ++i) {
      objects.push_back(std::make_unique<flx::Object>(pos(rng), pos(rng), size(rng), size(rng)));
      flx::Object* o = objects.back().get();
      o->last = {o->x - size(rng) + 20, o->y};
      (c.self || i % 3 == 0 ? a : b).add(o);
    }
    auto pairsFound = [&](flx::G::BroadPhase mode) {
      std::vector<std::pair<flx::Object*, flx::Object*>> found;
      flx::G::setBroadPhase(mode);
      flx::G::overlap(&a, c.self ? nullptr : &b, [&](flx::Object* x, flx::Object* y) { found.emplace_back(x, y); });
      flx::G::setBroadPhase(flx::G::BroadPhase::MEASURED);
      return found;
    };
    std::vector<std::pair<flx::Object*, flx::Object*>> expected;
    const flx::Rect& w = flx::G::worldBounds;
    auto box = [](const flx::Object* o) { return o->getHitbox(); };
    auto inside = [&](const flx::Rect& h) {
      return !(h.right() < w.x || h.x > w.right() || h.bottom() < w.y || h.y > w.bottom());
    };
    const auto& firsts = a.members();
    const auto& seconds = c.self ? a.members() : b.members();
    for (std::size_t i = 0; i < firsts.size(); ++i) {
      for (std::size_t j = c.self ? i + 1 : 0; j < seconds.size(); ++j) {
        auto* ox = static_cast<flx::Object*>(firsts[i]);
        auto* oy = static_cast<flx::Object*>(seconds[j]);
        if (inside(box(ox)) && inside(box(oy)) && box(ox).overlaps(box(oy))) expected.emplace_back(ox, oy);
      }
    }
    EXPECT_GT(expected.size(), 100u);
    EXPECT_EQ(pairsFound(flx::G::BroadPhase::BRUTE_FORCE), expected);
    EXPECT_EQ(pairsFound(flx::G::BroadPhase::GRID), expected);
    EXPECT_EQ(pairsFound(flx::G::BroadPhase::MEASURED), expected);
  }
}

}  // namespace
