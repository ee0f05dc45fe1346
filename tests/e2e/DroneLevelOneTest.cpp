// Level 1 played from an input script: the bird sent out, flown while Jim walks, its one arrow
// loosed, the empty click, a collect out of reach ignored, and the bird flown home and collected.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/G.h"
#include "engine/fx/Bar.h"
#include "PlayState.h"
#include "engine/gfx/Camera.h"
#include "engine/tiles/TileBlock.h"
#include "engine/tiles/Tilemap.h"
#include "ostrel/Arrow.h"
#include "ostrel/Bow.h"
#include "ostrel/Character.h"
#include "ostrel/Drone.h"
#include "ostrel/Follower.h"
#include "ostrel/Player.h"
#include "ostrel/WinPointer.h"
#include "support/LevelRun.h"
#include "support/SimRun.h"
#include "support/TestGame.h"

namespace {

const std::string SCRIPT = "tests/e2e/drone_level1.txt";

class DroneLevelOne : public ::testing::Test {
 protected:
  qhtest::LevelRun run{1, 3, SCRIPT};

  void runTo(std::uint64_t frame) {
    while (run.game->frame() < frame) {
      run.game->step();
      int now = 0;
      ostrel::Character::getArrows()->forEachOf([&](ostrel::Arrow& a) {
        if (!a.flying()) return;
        ++now;
        fastest = std::max(fastest, a.velocity.length());
      });
      mostInFlight = std::max(mostInFlight, now);
    }
  }
  ostrel::Player* jim() const { return run.jim(); }
  static int timesPlayed(std::string_view path) { return qhtest::LevelRun::timesPlayed(path); }

  double fastest = 0;   // px/s, the quickest arrow seen in flight
  int mostInFlight = 0;  // arrows in flight at once
};

TEST_F(DroneLevelOne, SentOutFlownFiredAndCollected) {
  runTo(9);
  ASSERT_NE(jim(), nullptr);
  ostrel::Player* p = jim();
  EXPECT_EQ(p->getDrone(), nullptr);
  EXPECT_TRUE(p->droneFollower->visible);
  EXPECT_DOUBLE_EQ(flx::G::camera.zoom, 1);
  const double startX = p->x, startY = p->y;

  // Out on F, at Jim, the view on it and zoomed in.
  runTo(12);
  ostrel::Drone* d = p->getDrone();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->x, startX);
  EXPECT_EQ(flx::G::camera.target, d);
  EXPECT_DOUBLE_EQ(flx::G::camera.zoom, 1.8);
  EXPECT_FALSE(p->droneFollower->visible);
  EXPECT_EQ(p->getAmmo(), 1);

  // It climbs on UP while Jim walks east on D, then it flies east.
  runTo(50);
  EXPECT_LT(d->y, startY - 70);
  EXPECT_EQ(d->x, startX);
  EXPECT_GT(p->x, startX + 70);
  runTo(100);
  EXPECT_GT(d->x, startX + 100);
  EXPECT_EQ(d->velocity, flx::Point(0, 0));  // braked to a stop and hovering
  EXPECT_EQ(p->velocity.x, 0);
  // The zoomed view is centred on the bird's height; sideways it is held at the level's west edge,
  // which is nearer than half the view.
  const flx::Point mid = d->getMidpoint();
  EXPECT_NEAR(flx::G::camera.scroll.y + flx::G::camera.viewHeight() / 2, mid.y, 1.0);
  EXPECT_LT(mid.x, flx::G::camera.viewWidth() / 2);
  EXPECT_EQ(flx::G::camera.scroll.x, 0);

  // A one-second draw looses its one arrow at 400 px/s; Jim's bow keeps its stock.
  runTo(165);
  EXPECT_EQ(d->getBow()->getAmmo(), 0);
  EXPECT_EQ(p->getAmmo(), 0);
  EXPECT_EQ(static_cast<ostrel::Bow*>(p->bows[0])->getAmmo(), 1000);
  EXPECT_EQ(mostInFlight, 1);
  EXPECT_NEAR(fastest, 400, 20);
  EXPECT_EQ(timesPlayed("assets/sounds/bow_release.wav"), 1);

  // The second pull only clicks; F out here leaves it out.
  runTo(190);
  EXPECT_EQ(timesPlayed("assets/sounds/click.wav"), 1);
  EXPECT_EQ(p->getDrone(), d);
  EXPECT_DOUBLE_EQ(flx::G::camera.zoom, 1.8);

  // Both return the way they went; touching Jim, F collects it.
  runTo(279);
  EXPECT_TRUE(d->overlaps(*p));
  EXPECT_EQ(p->getDrone(), d);
  runTo(282);
  EXPECT_EQ(p->getDrone(), nullptr);
  EXPECT_FALSE(d->exists);
  EXPECT_FALSE(d->dronePointer->exists);
  EXPECT_EQ(flx::G::camera.target, p);
  EXPECT_DOUBLE_EQ(flx::G::camera.zoom, 1);
  EXPECT_TRUE(p->droneFollower->visible);
  EXPECT_EQ(p->getAmmo(), 1000);
}

sim::Json report(int frames) {
  const qhtest::SimRun run = qhtest::runSim({"--frames", std::to_string(frames), "--seed", "3", "--level", "1",
                                             "--input", qhtest::repoRoot() + "/" + SCRIPT, "--report"});
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(run.report.is_object()) << run.out;
  return run.report;
}

struct EdgeCase {
  const char* name;
  const char* keys;  // held from frame 20 on
  double topLeftX;   // where it ends up (NAN: anywhere along that edge)
  double topLeftY;
};

const EdgeCase kEdges[] = {
    {"up over the courtyard: stops a body's height below the map's top", "20 key down UP\n", NAN, 16},
    {"up and left: into the top-left corner", "20 key down UP\n20 key down LEFT\n", 0, 16},
};

TEST(DroneBounds, FlownAtTheMapsEdgeTheBirdStaysInside) {
  for (const EdgeCase& c : kEdges) {
    SCOPED_TRACE(c.name);
    qhtest::TestGame tg(3);
    tg.script(std::string("10 key down F\n11 key up F\n") + c.keys);
    PlayState* level = tg.start<PlayState>(1);
    const double mapWidth = level->levelCollide->width;
    const double mapHeight = level->levelCollide->height;
    ASSERT_GT(mapWidth, 800);
    const ostrel::Drone* drone = nullptr;
    // Held for ten seconds: at 200 px/s far enough to leave the map from anywhere in its sky.
    for (int frame = 2; frame <= 620; ++frame) {
      tg.game->step(false);  // positions only: nothing here needs the frame drawn
      drone = level->jim->getDrone();
      if (drone == nullptr) continue;
      ASSERT_GE(drone->x, 0) << "frame " << frame;
      ASSERT_GE(drone->y, 0) << "frame " << frame;
      ASSERT_LE(drone->x + drone->width, mapWidth) << "frame " << frame;
      ASSERT_LE(drone->y + drone->height, mapHeight) << "frame " << frame;
    }
    ASSERT_NE(drone, nullptr);
    if (!std::isnan(c.topLeftX)) {
      EXPECT_EQ(drone->x, c.topLeftX);
    }
    EXPECT_EQ(drone->y, c.topLeftY);
    // Pressed against the edge, not gathering speed beyond it.
    EXPECT_EQ(drone->velocity.y, 0);
    // The view keeps it in sight there, its health bar too.
    EXPECT_GE(drone->y, flx::G::camera.scroll.y);
    EXPECT_GE(drone->healthBar->y, flx::G::camera.scroll.y);
  }
  flx::G::sound.stopAll();
}

TEST(DroneLevelOneReport, TheRunnerReportsTheDroneOnlyWhileItIsOut) {
  // Hovering high above the courtyard, its arrow spent, and the view zoomed; the bird at Jim's
  // side hidden.
  const sim::Json out = report(170);
  ASSERT_TRUE(out.is_object());
  const sim::Json& drone = out["drone"];
  ASSERT_TRUE(drone.is_object()) << out;
  EXPECT_LT(drone["y"].get<double>(), out["player"]["y"].get<double>() - 70);
  EXPECT_EQ(drone["vx"], 0);
  EXPECT_EQ(drone["vy"], 0);
  EXPECT_EQ(drone["ammo"], 0);
  EXPECT_EQ(drone["power"], 0) << "its bow is not drawn";
  EXPECT_EQ(out["follower"]["visible"], false);
  // Jim's own entry describes his own bow, stock and draw, whatever the bird holds.
  EXPECT_EQ(out["player"]["bowName"], "Bow");
  EXPECT_EQ(out["player"]["ammo"], 1000);
  EXPECT_EQ(out["player"]["power"], 0);
  EXPECT_DOUBLE_EQ(out["camera"]["zoom"].get<double>(), 1.8);

  const sim::Json back = report(290);
  ASSERT_TRUE(back.is_object());
  EXPECT_TRUE(back["drone"].is_null()) << back;
  EXPECT_EQ(back["camera"]["zoom"], 1);
  const sim::Json& follower = back["follower"];
  EXPECT_EQ(follower["visible"], true);
  // Drifting back to its perch above Jim's head.
  EXPECT_NEAR(follower["x"].get<double>(), back["player"]["x"].get<double>(), 40);
  EXPECT_LT(follower["y"].get<double>(), back["player"]["y"].get<double>());
}

}  // namespace

// With the bird out the view zooms in; the backdrop's strips keep their lines on the screen (level
// 3's would all slide below its bottom edge otherwise), and keep them again once it is home.
TEST(DroneBackdrop, TheStripsStayOnTheScreenWhileTheViewIsZoomed) {
  qhtest::TestGame tg(3);
  tg.script("10 key down F\n11 key up F\n");
  PlayState* level = tg.start<PlayState>(3);
  // Level 3: offset 36, base offset 80; strip i's top is 600 - (5 - i) * 36 - 80.
  const auto stripTops = [&] {
    std::vector<double> tops;
    for (flx::Basic* m : level->members()) {
      if (auto* strip = dynamic_cast<flx::TileBlock*>(m)) {
        tops.push_back(flx::G::camera.toScreen(strip->x, strip->y, strip->scrollFactor).y);
      }
    }
    return tops;
  };
  const std::vector<double> expected{340, 376, 412, 448, 484, 520};
  tg.step(5);
  EXPECT_EQ(flx::G::camera.zoom, 1);
  EXPECT_EQ(stripTops(), expected);
  tg.step(20);
  ASSERT_NE(level->jim->getDrone(), nullptr);
  ASSERT_GT(flx::G::camera.zoom, 1);
  const std::vector<double> zoomed = stripTops();
  ASSERT_EQ(zoomed.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(zoomed[i], expected[i], 1e-9) << "strip " << i;
  flx::G::sound.stopAll();
}
