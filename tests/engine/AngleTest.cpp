// Directions between points and the shortest turn between two headings, in degrees.
#include "engine/math/Angle.h"

#include <gtest/gtest.h>

namespace {

struct TurnCase {
  double from;
  double to;
  double turn;
};

// Results lie from -180 up to but not including 180, so a half turn is -180 whichever way it is
// asked. From 350 to 10 the difference of -340 gains a full turn and becomes 20.
TEST(Angle, ShortestTurnIsSignedAndNeverMoreThanHalfACircle) {
  const TurnCase cases[] = {
      {0, 90, 90},      {90, 0, -90},    {350, 10, 20},  {10, 350, -20},
      {-170, 170, -20}, {170, -170, 20}, {0, 720, 0},    {45, 45 - 1080, 0},
      {10, -370, -20},  {0, 180, -180},  {0, -180, -180}, {30, 30.5, 0.5},
  };
  for (const TurnCase& c : cases) {
    EXPECT_DOUBLE_EQ(flx::angle::shortestTurn(c.from, c.to), c.turn) << c.from << " -> " << c.to;
  }
}

struct BetweenCase {
  flx::Point a;
  flx::Point b;
  double degrees;
};

// 0 points right and 90 down, as on the screen.
TEST(Angle, BetweenPointsFollowsTheScreensAxes) {
  // The signs of both axes count: (-2, -2) has the same slope as (4, 4) seen from (1, 1), yet
  // gives -135, not 45.
  const BetweenCase cases[] = {
      {{0, 0}, {5, 0}, 0},   {{0, 0}, {0, 5}, 90},  {{0, 0}, {0, -5}, -90},
      {{3, 3}, {1, 3}, 180}, {{1, 1}, {4, 4}, 45},  {{0, 0}, {-2, -2}, -135},
  };
  for (const BetweenCase& c : cases) {
    EXPECT_DOUBLE_EQ(flx::angle::between(c.a, c.b), c.degrees) << c.b.x << "," << c.b.y;
  }
}

}  // namespace
