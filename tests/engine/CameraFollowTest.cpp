// The camera's follow styles, dead zone, lerp, zoom and scroll bounds.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/gfx/Camera.h"

namespace {

TEST(CameraFollow, PlatformerTargetRoamsTheDeadZoneFirst) {
  flx::Camera cam;
  flx::Object jim(395, 200, 10, 20);
  cam.follow(&jim, flx::FollowStyle::PLATFORMER, 1);
  // 800 / 8 by 600 / 3, centred across, lifted a quarter of its height above the centre.
  EXPECT_EQ(cam.deadzone(), flx::Rect(350, 150, 100, 200));
  cam.update(1.0 / 60);
  EXPECT_EQ(cam.scroll, flx::Point(0, 0));
  jim.setPosition(440, 330);  // still inside: right edge 450, bottom 350
  cam.update(1.0 / 60);
  EXPECT_EQ(cam.scroll, flx::Point(0, 0));
  jim.setPosition(460, 100);  // out on the right and the top
  cam.update(1.0 / 60);
  EXPECT_EQ(cam.scroll, flx::Point(20, -50));
}

TEST(CameraFollow, LockOnCentresTheTargetAtAnyZoom) {
  flx::Camera cam;
  cam.zoom = 1.8;
  flx::Object drone(1000, 500, 20, 20);
  cam.follow(&drone, flx::FollowStyle::LOCKON, 1.3);  // above 1 it snaps like 1
  cam.update(1.0 / 60);
  EXPECT_NEAR(cam.scroll.x + cam.viewWidth() / 2, 1010, 1e-9);
  EXPECT_NEAR(cam.scroll.y + cam.viewHeight() / 2, 510, 1e-9);
  EXPECT_NEAR(cam.viewWidth(), 800 / 1.8, 1e-9);
}

TEST(CameraFollow, LerpMovesPartOfTheWay) {
  flx::Camera cam;
  flx::Object t(390, 290, 20, 20);
  cam.follow(&t, flx::FollowStyle::LOCKON, 0.5);
  t.setPosition(490, 290);
  cam.update(1.0 / 60);
  EXPECT_DOUBLE_EQ(cam.scroll.x, 50);
  cam.update(1.0 / 60);
  EXPECT_DOUBLE_EQ(cam.scroll.x, 75);
  cam.follow(nullptr);
  cam.update(1.0 / 60);
  EXPECT_DOUBLE_EQ(cam.scroll.x, 75);
}

TEST(CameraFollow, ScrollBoundsKeepTheViewInsideTheMap) {
  struct Case {
    flx::Rect bounds;
    double zoom;
    flx::Point target;
    flx::Point scroll;
  };
  const Case cases[] = {
      {{0, 0, 1600, 960}, 1, {1590, 950}, {800, 360}},   // the bottom-right corner
      {{0, 0, 1600, 960}, 1, {-50, -50}, {0, 0}},        // the top-left corner
      {{0, 0, 400, 300}, 1, {300, 200}, {0, 0}},         // a map smaller than the view: its top-left
      {{0, 0, 1600, 960}, 2, {1590, 950}, {1200, 660}},  // zoomed in, the view is smaller
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scroll.x);
    flx::Camera cam;
    cam.zoom = c.zoom;
    flx::Object t(c.target.x, c.target.y, 10, 10);
    cam.setScrollBoundsRect(c.bounds.x, c.bounds.y, c.bounds.width, c.bounds.height);
    cam.follow(&t, flx::FollowStyle::LOCKON, 1);
    cam.update(1.0 / 60);
    EXPECT_EQ(cam.scroll, c.scroll);
  }
}

}  // namespace
