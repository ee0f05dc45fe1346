// Motion integration, drag and speed limits, and the life-cycle calls of objects.
#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Globals.h"

namespace {
}

TEST(Object, JumpUnderGravityPeaksAtTheExactParabolaHeight) {
  // 250 px/s up under 627.2 px/s^2: v^2 / 2g = 49.82 px, whatever the step.
  flx::Object o(0, 100);
  o.velocity.y = -250;
  o.acceleration.y = 627.2;
  double highest = o.y;
  for (int i = 0; i < 120; ++i) {
    o.update(flx::G::elapsed);
    highest = std::min(highest, o.y);
  }
  EXPECT_NEAR(100 - highest, 49.82, 0.01);
  // And the position follows y0 + v t + a t^2 / 2 exactly at every step.
  flx::Object p(0, 0);
  p.velocity.y = -250;
  p.acceleration.y = 627.2;
  for (int i = 1; i <= 30; ++i) {
    p.update(flx::G::elapsed);
    const double t = i * flx::G::elapsed;
    EXPECT_NEAR(p.y, -250 * t + 0.5 * 627.2 * t * t, 1e-9) << "step " << i;
  }
}

struct VelocityCase {
  double v, accel, drag, max, expected;
};
const VelocityCase kVelocityCases[] = {
    {0, 600, 0, 10000, 10},     // acceleration adds a * dt
    {100, 0, 600, 10000, 90},   // drag only without acceleration
    {-100, 0, 600, 10000, -90},
    {5, 0, 600, 10000, 0},      // drag stops at zero, never reverses
    {100, 600, 6000, 10000, 110},  // acceleration wins over drag
    {195, 600, 0, 200, 200},    // clamped to the limit
    {-300, 0, 0, 200, -200},
};

TEST(Object, ComputeVelocityAppliesAccelerationDragAndLimit) {
  for (const auto& c : kVelocityCases) {
    SCOPED_TRACE(c.v);
    EXPECT_NEAR(flx::Object::computeVelocity(c.v, c.accel, c.drag, c.max, flx::G::elapsed), c.expected, 1e-9);
  }
}

TEST(Object, UpdateRemembersLastPositionAndAgesTouching) {
  flx::Object o(10, 20, 16, 16);
  o.velocity.set(60, 0);
  o.touching = flx::Object::FLOOR;
  o.update(flx::G::elapsed);
  EXPECT_EQ(o.last, flx::Point(10, 20));
  EXPECT_NEAR(o.x, 11, 1e-9);
  EXPECT_EQ(o.wasTouching, flx::Object::DOWN);
  EXPECT_EQ(o.touching, flx::Object::NONE);
  o.moves = false;
  o.update(flx::G::elapsed);
  EXPECT_NEAR(o.x, 11, 1e-9);
}

TEST(Object, AngularVelocityTurnsTheAngle) {
  flx::Object o;
  o.angularVelocity = 120;
  for (int i = 0; i < 60; ++i) o.update(flx::G::elapsed);
  EXPECT_NEAR(o.angle, 120, 1e-9);
}

TEST(Object, KillReviveResetAndDestroy) {
  flx::Object o(5, 5, 10, 10);
  o.velocity.set(30, -40);
  o.touching = flx::Object::WALL;
  o.kill();
  EXPECT_FALSE(o.alive);
  EXPECT_FALSE(o.exists);
  o.reset(50, 60);
  EXPECT_TRUE(o.alive);
  EXPECT_TRUE(o.exists);
  EXPECT_EQ(o.getPosition(), flx::Point(50, 60));
  EXPECT_EQ(o.velocity, flx::Point(0, 0));
  EXPECT_EQ(o.touching, flx::Object::NONE);
  EXPECT_EQ(o.getMidpoint(), flx::Point(55, 65));
  o.destroy();
  EXPECT_FALSE(o.exists);
  EXPECT_TRUE(o.destroyed());
}

TEST(Object, DefaultsMatchTheEngineRules) {
  flx::Object o;
  EXPECT_TRUE(o.solid);
  EXPECT_TRUE(o.moves);
  EXPECT_FALSE(o.immovable);
  EXPECT_EQ(o.maxVelocity, flx::Point(10000, 10000));
  EXPECT_EQ(o.scrollFactor, flx::Point(1, 1));
  EXPECT_EQ(o.allowCollisions, flx::Object::ANY);
  EXPECT_EQ(flx::Object::WALL, flx::Object::LEFT | flx::Object::RIGHT);
}
