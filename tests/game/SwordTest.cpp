// Arms and the sword: the default image, the holder offset and the per-frame spin.
#include "ostrel/Sword.h"

#include <gtest/gtest.h>

#include "AssetPaths.h"
#include "FighterGame.h"
#include "engine/core/Make.h"
#include "ostrel/Arm.h"

namespace {

using fightertest::ArenaState;
using fightertest::FighterGame;

// Neither arm is added to the state: the test reads only what the constructors set, so no frame
// has to run.
TEST(Arm, WithoutAnImageShowsTheSword) {
  FighterGame g;
  ostrel::Arm* plain = nullptr;
  ostrel::Arm* bowLike = nullptr;
  g.enter([&](ArenaState&) {
    plain = flx::make<ostrel::Arm>();
    bowLike = flx::make<ostrel::Arm>(AssetPaths::bow_arm__png);
  });
  const auto sword = flx::G::bitmap.load(AssetPaths::sword_arm__png);
  EXPECT_EQ(plain->graphic(), sword);
  EXPECT_NE(bowLike->graphic(), sword);
  EXPECT_EQ(plain->getName(), "Arm");
  EXPECT_EQ(plain->x, 0);
  EXPECT_EQ(plain->y, 0);
}

// The sword's place is the holder's corner shifted by (+5, -8): setPosition(100, 200) must end at
// x = 100 + 5 and y = 200 - 8.
TEST(Sword, SitsAboveAndRightOfTheHolderCorner) {
  FighterGame g;
  ostrel::Sword* s = nullptr;
  g.enter([&](ArenaState&) { s = flx::make<ostrel::Sword>(); });
  // Calling through an Arm pointer checks that setPosition dispatches to the sword's own version;
  // a non-virtual call would leave it at (100, 200).
  ostrel::Arm* asArm = s;
  asArm->setPosition(100, 200);  // through the base, as Character::move calls it
  EXPECT_EQ(s->x, 105);
  EXPECT_EQ(s->y, 192);
  EXPECT_EQ(s->getName(), "Sword");
}

// The speed is in degrees per frame and carries the sign, while the text only switches the spin
// on: 240 / 3 = 80 a frame gives 800 after ten, and "right" with -2 still turns backwards to -20.
TEST(Sword, SpinsPerFrameBySpeedSignWhileDirectionIsSet) {
  struct Case {
    const char* dir;
    double speed;
    double expectedAfterTenFrames;
  };
  const Case cases[] = {
      {"right", 240.0 / 3, 800},  // detected, chasing right at 240 px/s
      {"left", -240.0 / 5, -480},
      {"right", -2, -20},         // only the sign turns it
      {"none", 5, 0},
      {"spin", 5, 0},             // unknown text counts as none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dir << " " << c.speed);
    // A new game and sword for each case, so no angle carries over from the case before.
    FighterGame g;
    ostrel::Sword* s = nullptr;
    g.enter([&](ArenaState& st) {
      s = flx::make<ostrel::Sword>();
      st.add(s);
    });
    // Set once the scene exists, so that the ten steps below are the frames that count.
    s->setSpinDir(c.dir, c.speed);
    g.step(10);
    EXPECT_NEAR(s->angle, c.expectedAfterTenFrames, 1e-9);
  }
}

TEST(Sword, StoppingKeepsTheAngleReached) {
  FighterGame g;
  ostrel::Sword* s = nullptr;
  g.enter([&](ArenaState& st) {
    s = flx::make<ostrel::Sword>();
    st.add(s);
  });
  s->setSpinDir("right", 100);
  g.step(5);  // 500 degrees: never wrapped
  s->setSpinDir("none", 0);
  g.step(5);
  // 5 x 100 = 500 is exact in a double, so plain equality holds; the five frames after "none" must
  // add nothing.
  EXPECT_EQ(s->angle, 500);
}

}  // namespace
