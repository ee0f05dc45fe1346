// Mouse position through the camera, button edges and justMoved from real SDL mouse events.
#include "engine/input/Mouse.h"

#include <gtest/gtest.h>

#include "support/FixtureState.h"
#include "support/TestGame.h"

TEST(Mouse, WorldPositionFollowsScrollAndZoom) {
  qhtest::TestGame tg;
  tg.script("2 mouse move 400 300\n");
  auto* probe = tg.start<qhtest::FixtureState>();
  // Scroll is added after the division by zoom. These numbers tell the orders apart: adding first
  // would give (100 + 400) / 2 = 250 instead of 300.
  flx::G::camera.scroll.set(100, -20);
  flx::G::camera.zoom = 2;
  int sx = 0, sy = 0, wx = 0, wy = 0;
  probe->onUpdate = [&](qhtest::FixtureState&) {
    sx = flx::G::mouse.screenX;
    sy = flx::G::mouse.screenY;
    wx = flx::G::mouse.x;
    wy = flx::G::mouse.y;
  };
  tg.step();
  EXPECT_EQ(sx, 400);
  EXPECT_EQ(sy, 300);
  EXPECT_EQ(wx, 300);  // 100 + 400 / 2
  EXPECT_EQ(wy, 130);  // -20 + 300 / 2
}

TEST(Mouse, ButtonEdgesAndJustMoved) {
  qhtest::TestGame tg;
  // Frame 2 moves and presses, frame 3 has no events, and frame 4 releases and repeats the old
  // position. These are seen[0], seen[1] and seen[2].
  tg.script("2 mouse move 10 10\n2 mouse down left\n4 mouse up left\n4 mouse move 10 10\n");
  auto* probe = tg.start<qhtest::FixtureState>();
  struct Seen {
    bool moved, pressed, justPressed, justReleased;
  };
  std::vector<Seen> seen;
  probe->onUpdate = [&](qhtest::FixtureState&) {
    const auto& m = flx::G::mouse;
    seen.push_back({m.justMoved(), m.pressed(), m.justPressed(), m.justReleased()});
  };
  tg.step(3);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[0].moved);
  EXPECT_TRUE(seen[0].justPressed);
  EXPECT_TRUE(seen[0].pressed);
  EXPECT_FALSE(seen[1].moved);
  EXPECT_TRUE(seen[1].pressed);
  EXPECT_FALSE(seen[1].justPressed);
  EXPECT_FALSE(seen[2].moved) << "moving to the same place is no move";
  EXPECT_TRUE(seen[2].justReleased);
  EXPECT_FALSE(seen[2].pressed);
}

TEST(Mouse, CursorIsDrawnWithItsOffsetOnTopOfTheState) {
  qhtest::TestGame tg;
  tg.script("2 mouse move 100 100\n");
  tg.start<qhtest::FixtureState>();
  flx::Bitmap arrow(3, 3, flx::Color::WHITE);
  flx::G::bitmap.add("test:cursor", arrow);
  // With the pointer at 100 and an offset of -7, the 3 x 3 picture covers 93 to 95 both ways, so
  // 96 is the first pixel outside it.
  flx::G::mouse.load("test:cursor", 1, -7, -7);
  tg.step();
  const flx::Bitmap pic = flx::platform::readPicture();
  EXPECT_EQ(pic.getPixel(93, 93), flx::Color::WHITE);
  EXPECT_EQ(pic.getPixel(95, 95), flx::Color::WHITE);
  EXPECT_EQ(pic.getPixel(96, 96), flx::Color::BLACK);
  // The pointer stays where it was, so the pixel can turn black only because the cursor is no
  // longer drawn.
  flx::G::mouse.visible = false;
  tg.step();
  EXPECT_EQ(flx::platform::readPicture().getPixel(93, 93), flx::Color::BLACK);
}

// The inner block destroys the first game before the second is built, while the mouse they use is
// one shared object that outlives both.
TEST(Mouse, ANewGameStartsWithThePointerAtTheOrigin) {
  {
    qhtest::TestGame first;
    first.script("2 mouse move 400 300\n");
    first.start<qhtest::FixtureState>();
    first.step(2);
    // Without proof that the pointer really left the origin, the zeros checked below would mean
    // nothing.
    ASSERT_EQ(flx::G::mouse.screenX, 400);
  }
  qhtest::TestGame second;
  // Read before the second game starts a state or steps, so no frame of its own can have reset the
  // position.
  EXPECT_EQ(flx::G::mouse.screenX, 0);
  EXPECT_EQ(flx::G::mouse.screenY, 0);
  EXPECT_FALSE(flx::G::mouse.justMoved());
}
