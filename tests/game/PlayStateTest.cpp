// The play state's level loading: map files, layers, properties, object types, nodes and messages.
#include "PlayState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/G.h"
#include "engine/core/Log.h"
#include "engine/gfx/BitmapCache.h"
#include "ostrel/Character.h"
#include "ostrel/Enemy.h"
#include "ostrel/Follower.h"
#include "ostrel/Player.h"
#include "engine/core/Assets.h"
#include "support/ModRoot.h"
#include "support/TestGame.h"

namespace {

// One headless game for the whole suite; each test switches it to a play state of `level` and
// runs that state's first frame.
class PlayStateTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { game_ = std::make_unique<qhtest::TestGame>(3); }
  static void TearDownTestSuite() { game_.reset(); }
  void TearDown() override { flx::log::setEcho(true); }

  static PlayState* start(int level) {
    flx::log::setEcho(false);
    flx::log::clear();
    return game_->start<PlayState>(level);
  }

  static inline std::unique_ptr<qhtest::TestGame> game_;
};

TEST_F(PlayStateTest, LevelsOutsideOneToThreeLoadNothingAndLogNothing) {
  for (int level : {0, 4, -1}) {
    SCOPED_TRACE(level);
    PlayState* s = start(level);
    EXPECT_EQ(PlayState::levelOn, level);
    EXPECT_TRUE(flx::log::lines().empty()) << flx::log::lines().front();
    EXPECT_EQ(s->levelCollide, nullptr);
    // Only the level's (empty) arrow group.
    ASSERT_EQ(s->countLiving(), 1);
    EXPECT_EQ(s->members()[0], ostrel::Character::getArrows());
    EXPECT_TRUE(s->mapPath.empty());
  }
}

TEST_F(PlayStateTest, ShippedLevelsLoadWithWorldBoundsOfTheMap) {
  for (int level : {1, 2, 3}) {
    SCOPED_TRACE(level);
    PlayState* s = start(level);
    EXPECT_EQ(s->mapPath, "assets/maps/level" + std::to_string(level) + "_map.tmx");
    ASSERT_NE(s->levelCollide, nullptr);
    EXPECT_GT(s->mapWidth, 0);
    EXPECT_GT(s->levelCollide->nonEmptyCount(), 0);
    EXPECT_EQ(flx::G::worldBounds, flx::Rect(0, 0, s->mapWidth * 16.0, s->mapHeight * 16.0));
    for (const std::string& line : flx::log::lines()) {
      EXPECT_EQ(line.find("tiled:"), std::string::npos) << line;
      EXPECT_EQ(line.find("Unknown map object type"), std::string::npos) << line;
    }
  }
}

// The bird at Jim's side starts there, not at the map's corner flying in to him.
TEST_F(PlayStateTest, JimsBirdStartsAtHisSideInEveryLevel) {
  for (int level : {1, 2, 3}) {
    SCOPED_TRACE(level);
    PlayState* s = start(level);
    ASSERT_NE(s->jim, nullptr);
    const ostrel::Follower* bird = s->jim->droneFollower;
    ASSERT_NE(bird, nullptr);
    // One frame in: no further from its perch above him than it is made (16 px under his top).
    const double perchY = s->jim->y - ostrel::Follower::PERCH_HEIGHT;
    EXPECT_NEAR(bird->x, s->jim->x, 1);
    EXPECT_NEAR(bird->y, perchY, 2 * ostrel::Follower::PERCH_HEIGHT);
  }
}

TEST_F(PlayStateTest, MapConventionsAndTheirMessages) {
  PlayState* s = start(0);
  s->loadMapFile("tests/game/fixtures/conventions.tmx");
  const std::vector<std::string> expected{
      // "offset" stops at the first letter; "base_offset" is hexadecimal after its white space.
      "Background loaded assets/images/mountains.png offset:24 base offset:16",
      // The nodes come before the objects: no enemy exists yet, and only bad nodes speak.
      // Each names the object by the id Tiled shows for it (not its gid, -1 for most objects).
      "Could not load node 2",
      "Patrol point 3 has no enemy_name",
      "Patrol point 4 has no enemy_name",
      // No type at all: two blanks before "id:". "water" is known, "Water" is not.
      "Unknown map object type:  id:5",
      "Unknown map object type: Water id:7",
      "Unknown map object type: dragon id:8",
  };
  EXPECT_EQ(flx::log::lines(), expected);
  // bob's patrol node was read before bob existed, so he has no point.
  ASSERT_EQ(s->enemies->countLiving(), 1);
  const auto* bob = dynamic_cast<const ostrel::Enemy*>(s->enemies->members()[0]);
  ASSERT_NE(bob, nullptr);
  EXPECT_EQ(bob->getName(), "bob");
  EXPECT_TRUE(bob->patrolPoints.empty());
  EXPECT_EQ(s->mapBackground, 0xFF336699u);
  EXPECT_EQ(flx::G::camera.bgColor, flx::Color(0xFF336699u));

  // Back to front, after what the state already held (the arrow group, since this map was loaded
  // after create): the backdrop's sky and six strips, then the four tilemaps.
  ASSERT_NE(s->sceneBackground, nullptr);
  ASSERT_GE(s->members().size(), 12u);
  EXPECT_EQ(s->members()[8], s->levelBack);
  EXPECT_EQ(s->members()[9], s->levelMid);
  EXPECT_EQ(s->members()[10], s->levelFront);
  EXPECT_EQ(s->members()[11], s->levelCollide);
  EXPECT_EQ(s->levelBack->nonEmptyCount(), 2);
  EXPECT_EQ(s->levelMid->nonEmptyCount(), 3);  // found inside its group layer
  // "Collide" is not "collide": only the bottom row is terrain.
  EXPECT_EQ(s->levelCollide->nonEmptyCount(), 8);
  EXPECT_EQ(s->levelCollide->tileCollisions(0, 3), flx::Object::ANY);
  EXPECT_EQ(s->levelCollide->tileCollisions(0, 0), flx::Object::NONE);
  EXPECT_EQ(s->levelBack->tileCollisions(0, 0), flx::Object::NONE);  // decoration is never solid
  // The last tile layer in the file ("front", 10 x 6) decides the limits.
  EXPECT_EQ(flx::G::worldBounds, flx::Rect(0, 0, 160, 96));
  EXPECT_EQ(*flx::G::camera.scrollBounds, flx::Rect(0, 0, 160, 96));
}

TEST_F(PlayStateTest, BackdropNeedsNumbersAndALayerOfTheWrongCaseIsIgnored) {
  PlayState* s = start(0);
  s->loadMapFile("tests/game/fixtures/letters.tmx");
  EXPECT_EQ(flx::log::lines(), (std::vector<std::string>{
                                   "Background load failed",
                                   // A map without its one player object runs with no Jim: said once.
                                   "Map tests/game/fixtures/letters.tmx has no player object: the level has no Jim",
                               }));
  EXPECT_EQ(s->levelCollide->nonEmptyCount(), 0);
  EXPECT_EQ(s->mapBackground, 0u);  // no colour in the file: transparent
}

// A map with `count` bad items of one kind: the object or node lines Tiled would write for them.
struct BulkCase {
  const char* what;
  std::string (*item)(int id);
  const char* layer;  // "objects" or "nodes"
  std::vector<std::string> expected;
};

std::string bulkMap(const BulkCase& c, int count) {
  std::string items;
  for (int i = 0; i < count; ++i) items += c.item(100 + i);
  std::string objects = R"(  <object id="1" name="jim" type="player" x="16" y="16" width="16" height="32"/>)"
                        "\n";
  std::string nodes;
  (std::string(c.layer) == "objects" ? objects : nodes) += items;
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="4" height="2" tilewidth="16" tileheight="16" infinite="0">
 <objectgroup id="1" name="objects">
)" + objects + R"( </objectgroup>
 <objectgroup id="2" name="nodes">
)" + nodes + R"( </objectgroup>
</map>
)";
}

// Thousands of the same mistake in one map: each message names a few objects by their ids and
// one line counts the rest.
TEST_F(PlayStateTest, ThousandsOfBadObjectsAreNamedAFewAndCounted) {
  const BulkCase cases[] = {
      {"objects of an unknown type",
       [](int id) { return "  <object id=\"" + std::to_string(id) + "\" type=\"bogus\" x=\"0\" y=\"0\"/>\n"; },
       "objects",
       {"Unknown map object type: bogus id:100", "Unknown map object type: bogus id:101",
        "Unknown map object type: bogus id:102", "Unknown map object type: bogus id:103",
        "Unknown map object type: bogus id:104", "\u2026 and 1,995 more objects of unknown types"}},
      {"nodes that are not patrol points",
       [](int id) { return "  <object id=\"" + std::to_string(id) + "\" name=\"waypoint\" x=\"0\" y=\"0\"/>\n"; },
       "nodes",
       {"Could not load node 100", "Could not load node 101", "Could not load node 102", "Could not load node 103",
        "Could not load node 104", "\u2026 and 1,995 more nodes not named patrol"}},
      {"patrol points for nobody",
       [](int id) { return "  <object id=\"" + std::to_string(id) + "\" name=\"patrol\" x=\"0\" y=\"0\"/>\n"; },
       "nodes",
       {"Patrol point 100 has no enemy_name", "Patrol point 101 has no enemy_name", "Patrol point 102 has no enemy_name",
        "Patrol point 103 has no enemy_name", "Patrol point 104 has no enemy_name",
        "\u2026 and 1,995 more patrol points without an enemy_name"}},
      // A misspelt enemy name leaves the enemy standing still: each such point is named.
      {"patrol points naming an enemy the map lacks",
       [](int id) {
         return "  <object id=\"" + std::to_string(id) +
                "\" name=\"patrol\" x=\"0\" y=\"0\"><properties><property name=\"enemy_name\" value=\"ghost_" +
                std::to_string(id) + "\"/></properties></object>\n";
       },
       "nodes",
       {"Patrol point 100 names enemy ghost_100, which the map does not have",
        "Patrol point 101 names enemy ghost_101, which the map does not have",
        "Patrol point 102 names enemy ghost_102, which the map does not have",
        "Patrol point 103 names enemy ghost_103, which the map does not have",
        "Patrol point 104 names enemy ghost_104, which the map does not have",
        "\u2026 and 1,995 more patrol points naming an enemy the map lacks"}},
  };
  qhtest::ModRoot mod("bulk-maps");
  for (const BulkCase& c : cases) {
    SCOPED_TRACE(c.what);
    mod.write("assets/maps/bulk.tmx", bulkMap(c, 2000));
    PlayState* s = start(0);
    flx::assets::setRoot(mod.dir());
    s->loadMapFile("assets/maps/bulk.tmx");
    flx::assets::setRoot(qhtest::repoRoot());
    std::vector<std::string> expected{"Background load failed"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(flx::log::lines(), expected);
    EXPECT_NE(s->jim, nullptr) << "the rest of the map is read";
  }
}

// A restart reads its map again: the problems of a file are told once a run, and again only
// when its bytes change (a modder's save).
TEST_F(PlayStateTest, AMapsProblemsAreToldOnceARunUntilItChanges) {
  qhtest::ModRoot mod("told-once");
  const std::string broken = qhtest::ModRoot::original("tests/game/fixtures/conventions.tmx");
  const struct {
    const char* what;
    std::string bytes;
    bool told;
  } loads[] = {
      {"first read", broken, true},
      {"the same bytes again", broken, false},
      {"and again", broken, false},
      {"saved with a change", broken + "\n", true},
      {"the change read again", broken + "\n", false},
  };
  for (const auto& l : loads) {
    SCOPED_TRACE(l.what);
    mod.write("assets/maps/told.tmx", l.bytes);
    PlayState* s = start(0);
    flx::log::clear();
    flx::assets::setRoot(mod.dir());
    s->loadMapFile("assets/maps/told.tmx");
    flx::assets::setRoot(qhtest::repoRoot());
    bool named = false;
    for (const std::string& line : flx::log::lines()) named = named || line.starts_with("Unknown map object type");
    EXPECT_EQ(named, l.told);
    // Told or not, the map is read whole.
    EXPECT_EQ(s->levelCollide->nonEmptyCount(), 8);
  }
}

// The backdrop's line tells what the strips show: its image, or the check when the image was
// refused (the image's own line says why).
TEST_F(PlayStateTest, ABackdropWhoseImageIsRefusedIsNotToldAsLoaded) {
  const struct {
    const char* what;
    std::string image;  // the bytes of mountains.png; "" to delete it
    std::string line;
  } cases[] = {
      {"the image as shipped", qhtest::ModRoot::original("assets/images/mountains.png"),
       "Background loaded assets/images/mountains.png offset:24 base offset:16"},
      {"not a PNG", "just some text",
       "Background assets/images/mountains.png not loaded: its image cannot be read, the check stands in"},
      {"missing", "", "Background assets/images/mountains.png not loaded: its image cannot be read, the check stands in"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qhtest::ModRoot mod("backdrop-refused");
    mod.write("assets/maps/backdrop.tmx", qhtest::ModRoot::original("tests/game/fixtures/conventions.tmx"));
    if (c.image.empty()) {
      std::filesystem::remove(mod.dir() + "assets/images/mountains.png");
    } else {
      mod.write("assets/images/mountains.png", c.image);
    }
    PlayState* s = start(0);
    flx::G::bitmap.clear();
    flx::assets::setRoot(mod.dir());
    flx::log::clear();
    s->loadMapFile("assets/maps/backdrop.tmx");
    flx::assets::setRoot(qhtest::repoRoot());
    std::vector<std::string> backdrop;
    for (const std::string& line : flx::log::lines()) {
      if (line.starts_with("Background")) backdrop.push_back(line);
    }
    EXPECT_EQ(backdrop, std::vector<std::string>{c.line});
    flx::G::bitmap.clear();
  }
}

TEST(PlayStateParse, OffsetsReadAsFarAsTheirDigitsGo) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  const Case cases[] = {
      {"24", 24},        {"24px", 24},  {"  -7", -7},      {"+5", 5},         {"0x1F", 31},
      {"-0X10", -16},    {"1e3", 1},    {"px", std::nullopt}, {"", std::nullopt}, {"0x", std::nullopt},
      {"- 4", std::nullopt}, {"99999999999", std::nullopt}, {"-2147483648", -2147483647 - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PlayState::parseInt(c.text), c.value);
  }
}

}  // namespace
