// The bird at home: it drifts a sixteenth of the way to its perch above Jim each frame and turns
// to face him.
#include "ostrel/Follower.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FighterGame.h"
#include "engine/core/Make.h"
#include "engine/fx/Bar.h"
#include "ostrel/Player.h"

namespace {

using fightertest::ArenaState;
using fightertest::FighterGame;
using ostrel::Follower;

struct Pair {
  flx::Sprite* parent = nullptr;
  Follower* bird = nullptr;
};

Pair birdAndParent(FighterGame& g, double birdX, double birdY, double parentX, double parentY) {
  Pair p;
  g.enter([&](ArenaState& s) {
    p.parent = flx::make<flx::Sprite>(parentX, parentY);
    p.bird = flx::make<Follower>(birdX, birdY, p.parent);
    s.add(p.bird);
  });
  return p;
}

TEST(Follower, StartsBelowItsPlaceAndCoversASixteenthOfTheWayEachFrame) {
  FighterGame g;
  // Made on frame 1 of the game, it has not moved before the first step below.
  Pair p = birdAndParent(g, 40, 300, 200, 100);
  // The frame that made it also updated it once.
  const double goalX = 200, goalY = 100 - Follower::PERCH_HEIGHT;
  const double dx0 = 40 - goalX, dy0 = 300 + Follower::PERCH_HEIGHT - goalY;
  EXPECT_NEAR(p.bird->x - goalX, dx0 * 15 / 16, 1e-9);
  EXPECT_NEAR(p.bird->y - goalY, dy0 * 15 / 16, 1e-9);
  for (int n = 2; n <= 100; ++n) {
    g.step();
    const double f = std::pow(15.0 / 16.0, n);
    ASSERT_NEAR(p.bird->x - goalX, dx0 * f, 1e-9) << n;
    ASSERT_NEAR(p.bird->y - goalY, dy0 * f, 1e-9) << n;
  }
  // Never quite there.
  EXPECT_NE(p.bird->x, goalX);
  EXPECT_NE(p.bird->y, goalY);
}

struct FacingCase {
  double birdX, parentX;
  double startScale, expectedScale;  // + looks left (the picture's way), - looks right
};
const FacingCase kFacingCases[] = {
    {0, 100, 1, -1},    // parent to the right: turn right
    {0, 100, -1, -1},   // already looking right
    {100, 0, -1, 1},    // parent to the left: turn left
    {100, 0, 1, 1},
    {50, 50, -1, -1},   // level with it: keeps its facing
    {50, 50, 1, 1},
};

TEST(Follower, TurnsToFaceItsParent) {
  for (const FacingCase& c : kFacingCases) {
    SCOPED_TRACE(testing::Message() << c.birdX << " " << c.parentX << " " << c.startScale);
    FighterGame g;
    Pair p = birdAndParent(g, c.birdX, 0, c.parentX, 0);
    p.bird->x = c.birdX;
    p.bird->scale.x = c.startScale;
    g.step();
    EXPECT_EQ(p.bird->scale.x, c.expectedScale);
  }
}

TEST(Follower, JimsBirdIsInTheLevelAheadOfHimAndFollowsHisWalk) {
  FighterGame g;
  ostrel::Player* jim = nullptr;
  g.enter([&](ArenaState& s) {
    jim = flx::make<ostrel::Player>(100, 270);
    s.add(jim);
    s.grounded.push_back(jim);
  });
  Follower* bird = jim->droneFollower;
  ASSERT_NE(bird, nullptr);
  const auto& members = flx::G::state()->members();
  const auto birdAt = std::find(members.begin(), members.end(), bird);
  ASSERT_NE(birdAt, members.end());
  EXPECT_LT(birdAt, std::find(members.begin(), members.end(), jim));
  // Under his health bar, which hangs where the bird perches.
  EXPECT_LT(birdAt, std::find(members.begin(), members.end(), jim->healthBar));
  EXPECT_EQ(bird->animation.name, "idle");
  g.step(120);
  EXPECT_NEAR(bird->x, jim->x, 0.1);
  EXPECT_NEAR(bird->y, jim->y - Follower::PERCH_HEIGHT, 0.1);
  g.press(flx::Key::D);
  g.step(60);
  EXPECT_LT(bird->x, jim->x);       // trailing him
  EXPECT_GT(bird->x, jim->x - 60);  // but close behind
  EXPECT_EQ(bird->scale.x, -1);     // looking his way
}

}  // namespace
