// Clouds: their random speed, width and height, the line they keep, and their end past the world.
#include "ostrel/Cloud.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/G.h"
#include "engine/core/Make.h"
#include "game/SceneryGame.h"

namespace {

using scenerytest::SceneState;
using scenerytest::SceneryGame;

TEST(Cloud, SpeedWidthAndHangAreWholeStepsInTheirRanges) {
  SceneryGame g;
  std::vector<ostrel::Cloud*> clouds;
  g.enter([&](SceneState& s) {
    for (int i = 0; i < 400; ++i) clouds.push_back(static_cast<ostrel::Cloud*>(s.add(flx::make<ostrel::Cloud>(-100, 50))));
  });
  std::set<double> speeds;
  std::set<long> widths;
  double lowest = 1e9;
  double highest = -1e9;
  for (const ostrel::Cloud* c : clouds) {
    EXPECT_EQ(c->velocity.x, std::round(c->velocity.x));
    EXPECT_GE(c->velocity.x, 5);
    EXPECT_LE(c->velocity.x, 20);
    speeds.insert(c->velocity.x);
    const long tenths = std::lround(c->scale.x * 10);
    EXPECT_NEAR(c->scale.x * 10, tenths, 1e-9);
    EXPECT_GE(tenths, 5);
    EXPECT_LE(tenths, 20);
    widths.insert(tenths);
    EXPECT_EQ(c->scale.y, 1);
    EXPECT_EQ(c->offset.y, std::round(c->offset.y));
    lowest = std::min(lowest, c->offset.y);
    highest = std::max(highest, c->offset.y);
  }
  EXPECT_EQ(speeds.size(), 16u);  // every speed from 5 to 20 turns up
  EXPECT_EQ(widths.size(), 16u);
  EXPECT_GE(lowest, 0);
  EXPECT_LE(highest, 600);
  EXPECT_GT(highest - lowest, 500);
}

TEST(Cloud, KeepsItsLineAndDriftsRight) {
  SceneryGame g;
  ostrel::Cloud* cloud = nullptr;
  g.enter([&](SceneState& s) { cloud = static_cast<ostrel::Cloud*>(s.add(flx::make<ostrel::Cloud>(-100, 150))); });
  // The creating frame updated it once already.
  EXPECT_EQ(cloud->y, 10);
  EXPECT_NEAR(cloud->x, -100 + cloud->velocity.x / 60, 1e-9);
  g.step(59);
  EXPECT_EQ(cloud->y, 10);
  EXPECT_NEAR(cloud->x, -100 + cloud->velocity.x, 1e-9);
}

TEST(Cloud, LeavesTheStateInTheFrameItPassesTheWorldsRightEdge) {
  SceneryGame g;
  ostrel::Cloud* cloud = nullptr;
  std::vector<double> seen;  // the cloud's x as each frame's rules saw it, while it was a member
  g.enter(
      [&](SceneState& s) {
        flx::G::worldBounds = flx::Rect(0, 0, 300, 200);
        cloud = static_cast<ostrel::Cloud*>(s.add(flx::make<ostrel::Cloud>(299, 0)));
      },
      [&](SceneState& s) {
        if (qhtest::holds(s, cloud)) seen.push_back(cloud->x);
      });
  // Its own image is still inside the world: only the position counts.
  const double step = cloud->velocity.x / 60;
  const int framesToPass = static_cast<int>(std::floor((300 - 299) / step)) + 1;
  g.step(framesToPass + 3);
  ASSERT_GE(seen.size(), 1u);
  EXPECT_LE(seen.back(), 300);
  EXPECT_GT(seen.back() + step, 300) << "gone in the first frame past the edge, not later";
  for (flx::Basic* m : flx::G::state()->members()) EXPECT_EQ(m, nullptr);
}

}  // namespace
