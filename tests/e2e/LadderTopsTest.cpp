// Every ladder of the three levels gone down from its top as a player walks onto the hole: S held
// with the walk key still down, or the stick pushed down and a little sideways. Through the runner,
// on the shipped maps with only the horse (and so Jim) moved onto the floor beside the hole.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/tiles/TiledMap.h"
#include "support/LinkOrCopy.h"
#include "support/SimRun.h"

namespace {

namespace fs = std::filesystem;

constexpr int TILE = 16;
constexpr int FRAMES = 160;

// The top of one ladder, and a side of its hole with floor to walk up on.
struct LadderTop {
  int level;
  double x;       // the ladder's left edge, the column Jim keeps to
  double floorY;  // the floor the ladder leads to (one tile below the ladder's top, as Tiled draws it)
  double footY;   // the floor at the ladder's foot
  int side;       // -1: Jim starts left of the hole and walks right; 1: the other way
  int tiles;      // how far from the hole he starts
};

std::string mapPath(int level) { return "assets/maps/level" + std::to_string(level) + "_map.tmx"; }

// From the maps themselves, so a ladder added to a level is checked too.
std::vector<LadderTop> ladderTops() {
  std::vector<LadderTop> out;
  for (int level = 1; level <= 3; ++level) {
    flx::TiledMap map(qhtest::repoRoot() + "/" + mapPath(level), qhtest::repoRoot());
    const auto* collide = dynamic_cast<const flx::TiledTileLayer*>(map.getLayer("collide"));
    const auto* objects = dynamic_cast<const flx::TiledObjectLayer*>(map.getLayer("objects"));
    EXPECT_TRUE(collide != nullptr && objects != nullptr) << mapPath(level);
    if (collide == nullptr || objects == nullptr) continue;
    auto solid = [&](int column, int row) { return collide->gidAt(column, row) != 0; };
    // Another ladder standing on that floor would take Jim first (S holds him to its column).
    auto ladderAt = [&](int column, int row) {
      for (const auto& l : objects->objects) {
        if (l.type == "ladder" && l.x < (column + 1) * TILE && l.x + l.width > column * TILE &&
            l.y < (row + 1) * TILE && l.y + l.height > row * TILE) {
          return true;
        }
      }
      return false;
    };
    for (const auto& o : objects->objects) {
      if (o.type != "ladder") continue;
      const int column = static_cast<int>(o.x) / TILE;
      const int row = static_cast<int>(o.y) / TILE + 1;
      bool anySide = false;
      for (int side : {-1, 1}) {
        // Up to three tiles of floor with head room and no other ladder over them: the walk onto
        // the hole.
        int tiles = 0;
        while (tiles < 3) {
          const int c = column + side * (tiles + 1);
          if (!solid(c, row) || solid(c, row - 1) || solid(c, row - 2) || ladderAt(c, row - 1)) break;
          ++tiles;
        }
        if (tiles > 0) out.push_back({level, double(o.x), double(row * TILE), double(o.y + o.height), side, tiles});
        anySide = anySide || tiles > 0;
      }
      EXPECT_TRUE(anySide) << mapPath(level) << ": no floor to walk onto the ladder at x " << o.x;
    }
  }
  return out;
}

// The repository's assets with level N's horse standing at (x, y).
std::string rootWithHorseAt(int level, double x, double y) {
  const fs::path repo = qhtest::repoRoot();
  const fs::path root = fs::path(::testing::TempDir()) / "ladder_tops_root";
  fs::remove_all(root);
  fs::create_directories(root / "assets" / "maps");
  for (const char* sub : {"images", "sounds", "icons", "manifest"}) {
    qhtest::linkOrCopy(repo / "assets" / sub, root / "assets" / sub);
  }
  qhtest::linkOrCopy(repo / "assets" / "manifest", root / "manifest");
  qhtest::linkOrCopy(repo / "assets" / "maps" / "level1_tiles.png", root / "assets" / "maps" / "level1_tiles.png");
  for (int n = 1; n <= 3; ++n) {
    std::ifstream in(repo / mapPath(n));
    std::ostringstream text;
    text << in.rdbuf();
    std::string tmx = text.str();
    if (n == level) {
      const std::regex horse(R"re((type="player" x=")[^"]*(" y=")[^"]*("))re");
      EXPECT_TRUE(std::regex_search(tmx, horse)) << mapPath(n);
      tmx = std::regex_replace(tmx, horse, "$01" + std::to_string(x) + "$02" + std::to_string(y) + "$03");
    }
    std::ofstream(root / mapPath(n)) << tmx;
  }
  return root.string();
}

struct Way {
  const char* name;
  // The input from frame 20 on, for Jim walking right ("+") or left ("-").
  std::string (*script)(int direction);
};

const Way kWays[] = {
    {"S with the walk key held",
     [](int direction) { return std::string("20 key down S\n20 key down ") + (direction > 0 ? "D" : "A") + "\n"; }},
    {"the stick down and a little sideways",
     [](int direction) {
       return std::string("2 pad connect 0\n20 pad axis 0 leftx ") + (direction > 0 ? "0.7" : "-0.7") +
              "\n20 pad axis 0 lefty 0.7\n";
     }},
};

TEST(LadderTops, SDownTakesJimDownEveryLadderWhateverWalkKeyIsHeld) {
  const std::vector<LadderTop> tops = ladderTops();
  ASSERT_FALSE(tops.empty());
  const std::string script = ::testing::TempDir() + "ladder_top_down.txt";
  for (const LadderTop& t : tops) {
    // Jim's box stands on the floor above, up to three tiles from the hole.
    const double startX = t.x + t.side * t.tiles * TILE;
    const std::string root = rootWithHorseAt(t.level, startX, t.floorY - 32);
    for (const Way& way : kWays) {
      SCOPED_TRACE("level " + std::to_string(t.level) + ", the ladder at " + std::to_string(int(t.x)) + ", " +
                   std::to_string(int(t.floorY) - TILE) + " from the " +
                   (t.side < 0 ? "left" : "right") + ", " + way.name);
      std::ofstream(script) << way.script(-t.side);
      const qhtest::SimRun run = qhtest::runSim({"--level", std::to_string(t.level), "--frames", std::to_string(FRAMES),
                                                 "--seed", "3", "--input", script, "--root", root, "--report"});
      ASSERT_EQ(run.code, 0) << run.out;
      ASSERT_FALSE(run.report.is_null());
      const sim::Json& jim = run.report.at("player");
      const double feet = jim.at("y").get<double>() + 30;
      // About 40 frames to walk onto the hole, then a pixel a frame down the ladder's column.
      EXPECT_GT(feet, std::min(t.floorY + 60, t.footY - 1)) << "still at the top: " << jim.dump();
      EXPECT_EQ(jim.at("x").get<double>(), t.x);
      EXPECT_TRUE(jim.at("onLadder").get<bool>());
    }
  }
}

}  // namespace
