// The win pointer: it faces its target from the circled sprite's centre and rides a 30 px circle.
#include "ostrel/WinPointer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Make.h"
#include "engine/math/Angle.h"
#include "game/SceneryGame.h"

namespace {

using scenerytest::SceneState;
using scenerytest::SceneryGame;

struct AimCase {
  const char* where;
  double targetX, targetY, targetSize;
  double angle;  // degrees, centre of the circled 16 x 16 box at (108, 108) to the target's centre
};

const AimCase AIMS[] = {
    {"right", 300, 100, 16, 0},
    {"below", 100, 400, 16, 90},
    {"left", -200, 100, 16, 180},
    {"up and left", 0, 0, 16, -135},
    // A big target whose top-left lies up and right although its centre is level with ours.
    {"big, level", 200, 58, 100, 0},
};

TEST(WinPointer, FacesTheTargetAndSitsOnItsSideOfTheCircle) {
  for (const AimCase& c : AIMS) {
    SCOPED_TRACE(c.where);
    SceneryGame g;
    ostrel::WinPointer* pointer = nullptr;
    flx::Sprite* target = nullptr;
    flx::Sprite* circled = nullptr;
    g.enter([&](SceneState& s) {
      circled = flx::make<flx::Sprite>(100, 100);
      circled->makeGraphic(16, 16);
      target = flx::make<flx::Sprite>(c.targetX, c.targetY);
      target->makeGraphic(static_cast<int>(c.targetSize), static_cast<int>(c.targetSize));
      pointer = flx::make<ostrel::WinPointer>(target, circled);
      s.add(circled);
      s.add(target);
      s.add(pointer);
    });
    EXPECT_NEAR(pointer->angle, c.angle, 1e-9);
    const double r = c.angle * flx::angle::TO_RAD;
    EXPECT_NEAR(pointer->x, 100 + 30 * std::cos(r), 1e-9);
    EXPECT_NEAR(pointer->y, 100 + 30 * std::sin(r), 1e-9);
  }
}

TEST(WinPointer, HiddenUntilEnabledButFollowingAllTheWhile) {
  SceneryGame g;
  ostrel::WinPointer* pointer = nullptr;
  flx::Sprite* runner = nullptr;
  g.enter([&](SceneState& s) {
    auto* home = flx::make<flx::Sprite>(0, 0);
    home->makeGraphic(16, 16);
    runner = flx::make<flx::Sprite>(100, 0);
    runner->makeGraphic(16, 16);
    runner->velocity.x = 120;
    pointer = flx::make<ostrel::WinPointer>(home, runner);
    s.add(home);
    s.add(runner);
    s.add(pointer);
  });
  EXPECT_FALSE(pointer->visible);
  EXPECT_EQ(pointer->width, 11);
  EXPECT_EQ(pointer->animation.name, "go");
  g.step(59);
  EXPECT_FALSE(pointer->visible);
  // The runner has gone 2 px a frame to the right; the pointer is on its left, pointing home.
  EXPECT_NEAR(runner->x, 220, 1e-6);
  EXPECT_NEAR(pointer->x, runner->x - 30, 1e-6);
  EXPECT_NEAR(pointer->y, runner->y, 1e-6);
  EXPECT_NEAR(std::abs(pointer->angle), 180, 1e-9);

  pointer->enable();
  EXPECT_TRUE(pointer->visible);
  pointer->setEnabled(false);
  EXPECT_FALSE(pointer->visible);
  pointer->setEnabled(true);
  EXPECT_TRUE(pointer->visible);
}

}  // namespace
