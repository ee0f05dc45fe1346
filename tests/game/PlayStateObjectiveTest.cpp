// The real levels' scenery and objective: what the spawn table builds, the crown and the way home,
// and the clouds the play state lets loose.
#include "PlayState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/G.h"
#include "engine/fx/Bar.h"
#include "engine/fx/Emitter.h"
#include "engine/math/Angle.h"
#include "engine/tiles/TiledMap.h"
#include "engine/tiles/TiledObjectLayer.h"
#include "engine/tiles/TmxData.h"
#include "game/SceneryGame.h"
#include "ostrel/Arm.h"
#include "ostrel/Background.h"
#include "ostrel/Campfire.h"
#include "ostrel/Cloud.h"
#include "ostrel/Crown.h"
#include "ostrel/Follower.h"
#include "ostrel/Player.h"
#include "ostrel/Spawn.h"
#include "ostrel/Throne.h"
#include "ostrel/Tirefire.h"
#include "ostrel/Torch.h"
#include "ostrel/Tree.h"
#include "ostrel/WinPointer.h"

namespace {

using scenerytest::SceneryGame;

// The map's objects of the "objects" layer, by type, and the first of each type.
struct MapObjects {
  // Filled through operator[], so a type the map lacks reads as 0 and can be compared directly
  // with a member count.
  std::map<std::string, int> count;
  std::map<std::string, flx::TiledObject> first;
};

// Reads the level file on its own, without the play state's spawn table, so the tests compare two
// separate readings of the map. An unreadable file is reported as a failure and gives empty maps.
MapObjects readObjects(int level) {
  const std::string path(PlayState::mapFile(level));
  flx::TiledMap map;
  const auto text = flx::assets::readText(path);
  EXPECT_TRUE(text.has_value()) << path;
  // The map's directory goes along with the text, because paths inside a TMX file are relative to
  // the file itself.
  if (text) map.loadFromText(*text, path, flx::tmx::directoryOf(flx::assets::fullPath(path)));
  MapObjects out;
  for (const flx::TiledLayer* layer : map.allLayers()) {
    if (layer->type != flx::TiledLayerType::OBJECT || layer->name != "objects") continue;
    for (const flx::TiledObject& o : static_cast<const flx::TiledObjectLayer&>(*layer).objects) {
      // The count is tested before it goes up: the first tree sees 0 and is stored, the second
      // sees 1 and is only counted.
      if (out.count[o.type]++ == 0) out.first[o.type] = o;
    }
  }
  return out;
}

// Counts the direct members that are a T or derive from it. Empty slots are harmless, since
// dynamic_cast of a null pointer gives null.
template <typename T>
int membersOf(const PlayState& s) {
  int n = 0;
  for (const flx::Basic* m : s.members()) n += dynamic_cast<const T*>(m) != nullptr ? 1 : 0;
  return n;
}

// Gives the drawing position, where a lower slot is drawn further back, or -1 for something that
// is not a direct member of the state. A missing part therefore fails a check that it comes after
// another.
int slotOf(const PlayState& s, const flx::Basic* b) {
  const auto& m = s.members();
  const auto it = std::find(m.begin(), m.end(), b);
  return it == m.end() ? -1 : static_cast<int>(it - m.begin());
}

// Makes the move a jump. If `last` kept the old place, the next frame would treat the whole
// distance as travelled and could touch things on the way; leftover velocity would carry the
// object off the spot.
void moveTo(flx::Object& o, double px, double py) {
  o.setPosition(px, py);
  o.last.set(px, py);
  o.velocity.set(0, 0);
}

TEST(PlayStateObjective, EachLevelBuildsItsSceneryCrownSpawnAndPointer) {
  for (int level : {1, 2, 3}) {
    SCOPED_TRACE(level);
    SceneryGame g;
    PlayState* s = g.level(level);
    MapObjects objects = readObjects(level);

    ASSERT_NE(s->sceneBackground, nullptr);
    EXPECT_EQ(slotOf(*s, s->levelBack), 7) << "the sky and six strips are drawn first";
    EXPECT_EQ(membersOf<ostrel::Tree>(*s), objects.count["tree"]);
    EXPECT_EQ(membersOf<ostrel::Torch>(*s), objects.count["torch"]);
    EXPECT_EQ(membersOf<ostrel::Campfire>(*s), objects.count["campfire"]);
    EXPECT_EQ(membersOf<ostrel::Tirefire>(*s), objects.count["tirefire"]);
    EXPECT_EQ(membersOf<ostrel::Throne>(*s), objects.count["throne"]);
    // Each fire comes straight after its smoke and flames.
    for (const flx::Basic* m : s->members()) {
      if (const auto* fire = dynamic_cast<const ostrel::Fire*>(m)) {
        EXPECT_EQ(slotOf(*s, fire->trailEmitter), slotOf(*s, fire) - 2);
        EXPECT_EQ(slotOf(*s, fire->fireParticle), slotOf(*s, fire) - 1);
      }
    }

    ASSERT_EQ(objects.count.at("crown"), 1);
    // at() throws when the type is missing, unlike operator[]: a level must have a crown and a
    // player, while the scenery counted above may be absent.
    const flx::TiledObject& crownAt = objects.first.at("crown");
    EXPECT_EQ(s->gameCrown->x, crownAt.x);
    EXPECT_EQ(s->gameCrown->y, crownAt.y);
    EXPECT_EQ(membersOf<ostrel::Crown>(*s), 1);
    EXPECT_FALSE(s->gameCrown->isTaken());

    // The horse, then the player and all he brings drawn over it, then the pointer, all at the
    // player object's place.
    const flx::TiledObject& start = objects.first.at("player");
    ASSERT_NE(s->jim, nullptr);
    EXPECT_EQ(s->gameSpawn->x, start.x);
    EXPECT_EQ(s->gameSpawn->y, start.y);
    EXPECT_EQ(s->gameSpawn->width, 44);
    const flx::Basic* jimsParts[] = {s->jim, s->jim->healthBar, s->jim->bloodEmitter, s->jim->droneFollower,
                                     s->jim->getArm()};
    for (const flx::Basic* part : jimsParts) EXPECT_LT(slotOf(*s, s->gameSpawn), slotOf(*s, part));
    EXPECT_EQ(slotOf(*s, s->winPointer), slotOf(*s, s->jim) + 1);
    EXPECT_EQ(s->winPointer->spriteToPoint, s->gameSpawn);
    EXPECT_EQ(s->winPointer->player, s->jim);
    EXPECT_FALSE(s->winPointer->visible);
  }
}

TEST(PlayStateObjective, TheSpawnAloneDoesNothingTheCrownOnItWinsOneFrameLater) {
  SceneryGame g;
  PlayState* s = g.level(1);
  ostrel::Player* jim = s->jim;
  ASSERT_NE(jim, nullptr);
  // Jim starts on the horse without the crown: nothing happens.
  g.step(2);
  // Shows that Jim really touches the spawn, so the missing win comes from the missing crown and
  // not from a lack of contact.
  EXPECT_TRUE(jim->overlaps(*s->gameSpawn));
  EXPECT_FALSE(jim->hasWon);
  EXPECT_FALSE(s->winPointer->visible);

  moveTo(*jim, s->gameSpawn->x, s->gameSpawn->y);
  // Four pixels to the side, the crown still overlaps Jim, who stands exactly on the spawn, so
  // both conditions for winning are met in the same frame.
  moveTo(*s->gameCrown, s->gameSpawn->x + 4, s->gameSpawn->y);
  g.step();
  EXPECT_TRUE(s->gameCrown->isTaken());
  EXPECT_TRUE(s->winPointer->visible);
  EXPECT_FALSE(jim->hasWon) << "the win test ran before the crown was taken";
  g.step();
  EXPECT_TRUE(jim->hasWon);
}

TEST(PlayStateObjective, TakingTheCrownShowsTheWayBackToTheSpawn) {
  SceneryGame g;
  PlayState* s = g.level(1);
  ostrel::Player* jim = s->jim;
  ASSERT_NE(jim, nullptr);
  // Jim and the crown share a point away from the spawn, so one frame is enough to take it without
  // meeting the win condition.
  moveTo(*jim, 900, 300);
  moveTo(*s->gameCrown, 900, 300);
  g.step();
  EXPECT_TRUE(s->gameCrown->isTaken());
  ASSERT_TRUE(s->winPointer->visible);
  // The win test sees the crown one frame after it is taken, so only this second frame shows that
  // holding it away from the spawn does not win.
  g.step();
  EXPECT_FALSE(jim->hasWon);
  // The spawn lies down and to the left: the pointer sits on that side of Jim.
  const flx::Point from{jim->x + jim->origin.x, jim->y + jim->origin.y};
  const flx::Point to{s->gameSpawn->x + s->gameSpawn->origin.x, s->gameSpawn->y + s->gameSpawn->origin.y};
  // Measured from centre to centre, with Jim where the frame left him. The tiny tolerance means
  // the pointer has to aim from that same position, not from an earlier one.
  EXPECT_NEAR(s->winPointer->angle, flx::angle::between(from, to), 1e-9);
  EXPECT_GT(s->winPointer->angle, 90);
  EXPECT_LT(s->winPointer->x, jim->x);
  EXPECT_GT(s->winPointer->y, jim->y);
}

TEST(PlayStateObjective, CloudsSetOffFromTheLeftNowAndThen) {
  SceneryGame g(11);
  PlayState* s = g.level(1);
  // Taken once the map is built, so a slot at or beyond this number was added during play.
  const int builtMembers = static_cast<int>(s->members().size());
  // Only the rules matter here: hidden, the level runs its frames many times faster.
  for (flx::Basic* m : s->members()) {
    if (m != nullptr) m->visible = false;
  }
  const int frames = 6000;  // about six clouds at one chance in 1001 a frame
  g.step(frames);
  // Checked before the members are read: had the level ended or restarted within these 100
  // seconds, `s` would point to a state that is no longer running.
  ASSERT_EQ(flx::G::state(), s);
  int clouds = 0;
  for (std::size_t i = 0; i < s->members().size(); ++i) {
    const auto* c = dynamic_cast<const ostrel::Cloud*>(s->members()[i]);
    if (c == nullptr) continue;
    ++clouds;
    EXPECT_GE(static_cast<int>(i), builtMembers) << "added during play, after everything the map built";
    EXPECT_EQ(c->y, 10);
    EXPECT_GE(c->x, -100);
    // A cloud sets off at x = -100 and drifts at 20 px a second at most. One launched on the first
    // frame can have covered 20 * 6000 / 60 = 2000 px, which puts it at 1900.
    EXPECT_LE(c->x, -100 + 20.0 * frames / 60);
  }
  // Loose limits around the expected six: at one chance in 1001, 6000 frames pass without a cloud
  // about once in 400 runs, and more than 20 would mean the rate is far too high.
  EXPECT_GE(clouds, 1);
  EXPECT_LE(clouds, 20);
}

}  // namespace
