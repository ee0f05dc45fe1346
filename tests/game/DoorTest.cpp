// Doors: the closed look, the narrow push band and the frame-by-frame swing.
#include "ostrel/Door.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FighterGame.h"
#include "engine/core/Make.h"

namespace {

using fightertest::ArenaState;
using fightertest::FighterGame;
using ostrel::Door;

Door* makeDoor(FighterGame& g, double px = 50, double py = 60, double h = 96) {
  Door* d = nullptr;
  g.enter([&](ArenaState& s) {
    d = flx::make<Door>(px, py, h);
    s.add(d);
  });
  return d;
}

TEST(Door, ClosedDoorIsAFifthWideHingedLeftAndStretchedDown) {
  FighterGame g;
  Door* d = makeDoor(g, 50, 60, 96);
  EXPECT_DOUBLE_EQ(d->scale.x, 0.2);
  EXPECT_EQ(d->origin, flx::Point(0, 0));
  EXPECT_EQ(d->scale.y, 96.0 / d->frameHeight);
  // The box keeps the image's own size at the map position, whatever the map height.
  EXPECT_EQ(d->width, d->frameWidth);
  EXPECT_EQ(d->height, d->frameHeight);
  EXPECT_EQ(d->x, 50);
  EXPECT_EQ(d->y, 60);
  EXPECT_TRUE(d->immovable);
  EXPECT_EQ(d->frameWidth, 24);
  EXPECT_EQ(d->frameHeight, 48);
}

TEST(Door, PushOnlyInsideNarrowBand) {
  struct PushCase {
    double scaleX;
    double velocity;
    double expectedSpeed;
  };
  const PushCase cases[] = {
      {0.2, 300, 0.3},      // closed door takes the push
      {0.6, 300, 0.0},      // at the band's edge the push is ignored
      {-0.6, 300, 0.0},
      {0.59, -200, -0.2},
      {-0.59, -200, -0.2},  // mirrored but inside: taken
      {1.1, 300, 0.0},      // wide open
      {0.2, 0, 0.0},        // a standing body stops it
  };
  for (const PushCase& c : cases) {
    SCOPED_TRACE(c.scaleX);
    FighterGame g;
    Door* d = makeDoor(g);
    d->doorSpeed = 0;
    d->scale.x = c.scaleX;
    d->hitDoor(c.velocity);
    EXPECT_DOUBLE_EQ(d->doorSpeed, c.expectedSpeed);
  }
  // A new push replaces the speed rather than adding to it.
  FighterGame g;
  Door* d = makeDoor(g);
  d->hitDoor(300);
  d->hitDoor(100);
  EXPECT_DOUBLE_EQ(d->doorSpeed, 0.1);
}

TEST(Door, SwingDecaysGeometricallyFrameByFrame) {
  for (double push : {300.0, -300.0}) {
    SCOPED_TRACE(push);
    FighterGame g;
    Door* d = makeDoor(g);
    d->hitDoor(push);
    const double v = push / 1000;
    g.step();
    EXPECT_DOUBLE_EQ(d->doorPosition, v);
    EXPECT_DOUBLE_EQ(d->doorSpeed, v / 1.02);
    EXPECT_DOUBLE_EQ(d->scale.x, std::sin(v) + 0.2);
    // After n frames the door has turned v (1 - 1.02^-n) / (1 - 1/1.02): it tends to 51 v.
    for (int n = 2; n <= 400; ++n) {
      g.step();
      const double turned = v * (1 - std::pow(1.02, -n)) / (1 - 1 / 1.02);
      ASSERT_NEAR(d->doorPosition, turned, 1e-9) << "frame " << n;
      ASSERT_NEAR(d->scale.x, std::sin(turned) + 0.2, 1e-9) << "frame " << n;
    }
    EXPECT_NEAR(d->doorPosition, 51 * v, 0.01);  // several turns, never wrapped
    if (push < 0) {
      EXPECT_LT(d->scale.x, 0.2);
    }
  }
}

TEST(Door, StandingBodyStopsTheDoorOnceItSwingsBackIntoTheBand) {
  FighterGame g;
  Door* d = makeDoor(g);
  // Swung wide open and still turning.
  d->doorPosition = 1.0;
  d->doorSpeed = 0.05;
  d->scale.x = std::sin(1.0) + 0.2;
  g.state->onUpdate = [&](ArenaState&) { d->hitDoor(0); };
  g.step();
  EXPECT_GT(d->doorSpeed, 0);  // wide open: the standing body's zero push is ignored
  g.step(120);
  EXPECT_EQ(d->doorSpeed, 0);
  EXPECT_GT(d->scale.x, -0.6);
  EXPECT_LT(d->scale.x, 0.6);
  // It stops where it entered the band: sin(position) just under 0.4, past the half turn.
  EXPECT_GT(d->doorPosition, 2.6);
  EXPECT_LT(d->doorPosition, 2.8);
}

}  // namespace
