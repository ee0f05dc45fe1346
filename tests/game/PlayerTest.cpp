// Jim under real key input: greeting, walking, braking, jumping, ladders, death and victory.
#include "ostrel/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "AssetPaths.h"
#include "FighterGame.h"
#include "InitState.h"
#include "engine/audio/Sound.h"
#include "engine/core/Make.h"
#include "engine/fx/Bar.h"
#include "engine/fx/Emitter.h"
#include "ostrel/Arm.h"
#include "ostrel/Bow.h"
#include "ostrel/Drone.h"
#include "ostrel/Ladder.h"
#include "ostrel/Tools.h"

namespace {

using fightertest::ArenaState;
using fightertest::FighterGame;
using flx::Key;
using ostrel::Ladder;
using ostrel::Player;

// Jim standing on the arena floor (y 300), settled.
Player* standingPlayer(FighterGame& g, double px = 100) {
  Player* p = nullptr;
  g.enter([&](ArenaState& s) {
    p = flx::make<Player>(px, 270);
    s.add(p);
    s.grounded.push_back(p);
  });
  g.step(2);
  return p;
}

TEST(Player, ConstructionSetsBodyAnimationsAndHealth) {
  FighterGame g;
  Player* p = standingPlayer(g);
  EXPECT_EQ(p->health, 10000);
  EXPECT_EQ(p->healthBar->max(), 10000);
  EXPECT_DOUBLE_EQ(p->healthBar->percent(), 100);
  EXPECT_EQ(p->frameWidth, 23);
  EXPECT_EQ(p->frameHeight, 30);
  EXPECT_EQ(p->width, 16);
  EXPECT_EQ(p->height, 30);
  EXPECT_EQ(p->offset, flx::Point(3, 0));
  EXPECT_EQ(p->animation.name, "idle");
  EXPECT_EQ(p->movementSpeedMax, 200);
  EXPECT_FALSE(p->dead);
  EXPECT_FALSE(p->hasWon);
}

TEST(Player, GreetsWithOneOfFourLinesOrSilence) {
  const std::string_view lines[] = {AssetPaths::jim_saying1__mp3, AssetPaths::jim_saying2__mp3,
                                    AssetPaths::jim_saying3__mp3, AssetPaths::jim_saying4__mp3};
  std::set<int> seen;
  FighterGame g;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    flx::G::random.setSeed(seed);
    const int expected = ostrel::Tools::myRandom(0, 4);
    seen.insert(expected);
    flx::G::random.setSeed(seed);
    flx::G::sound.clearLog();
    g.enter([&](ArenaState& s) { s.add(flx::make<Player>(100, 270)); });
    int greetings = 0;
    for (std::string_view line : lines) greetings += FighterGame::timesPlayed(line);
    if (expected == 0) {
      EXPECT_EQ(greetings, 0);
    } else {
      EXPECT_EQ(greetings, 1);
      EXPECT_EQ(FighterGame::timesPlayed(lines[expected - 1]), 1);
    }
  }
  EXPECT_EQ(seen.size(), 5u);  // the seeds cover silence and all four lines
}

TEST(Player, WalkingFromStandstillApproachesTopSpeed) {
  FighterGame g;
  Player* p = standingPlayer(g);
  g.press(Key::D);
  g.step();
  // The push is set in this frame's steering and moves the body from the next frame on.
  EXPECT_EQ(p->velocity.x, 0);
  EXPECT_DOUBLE_EQ(p->acceleration.x, 2000);
  EXPECT_EQ(p->animation.name, "walk");
  // Each frame closes a sixth of the gap: v = 200 (1 - (5/6)^n), the stepwise form of
  // 200 (1 - e^(-10 t)).
  for (int n = 1; n <= 60; ++n) {
    g.step();
    ASSERT_NEAR(p->velocity.x, 200 * (1 - std::pow(5.0 / 6.0, n)), 1e-9) << n;
    ASSERT_NEAR(p->velocity.x, 200 * (1 - std::exp(-10.0 * n / 60)), 7) << n;
  }
  EXPECT_EQ(p->scale.x, 1);
}

TEST(Player, BrakingFromTopSpeedStopsInAThirdOfASecond) {
  FighterGame g;
  Player* p = standingPlayer(g);
  g.press(Key::D);
  g.step(150);
  ASSERT_NEAR(p->velocity.x, 200, 1e-6);
  g.release(Key::D);
  g.step();
  EXPECT_NEAR(p->acceleration.x, -800, 1e-6);
  EXPECT_EQ(p->animation.name, "walk");
  int frames = 0;
  while (p->velocity.x != 0 && frames < 120) {
    g.step();
    ++frames;
    if (p->velocity.x != 0) {
      // v + 200 shrinks by a thirtieth a frame: -200 + 400 e^(-2 t) in steps.
      ASSERT_NEAR(p->velocity.x, -200 + 400 * std::pow(29.0 / 30.0, frames), 1e-6) << frames;
    }
  }
  const double seconds = frames / 60.0;
  RecordProperty("brakingSeconds", std::to_string(seconds));
  EXPECT_NEAR(seconds, std::log(400.0 / 205.0) / 2, 1.5 / 60);  // 0.334 s
  EXPECT_EQ(p->animation.name, "idle");
  EXPECT_EQ(p->acceleration.x, 0);
}

TEST(Player, HoldingBothWaysGoesLeft) {
  FighterGame g;
  Player* p = standingPlayer(g);
  g.press(Key::D);
  g.press(Key::A);
  g.step();
  EXPECT_DOUBLE_EQ(p->acceleration.x, -2000);
  EXPECT_EQ(p->scale.x, -1);
  g.step(30);
  EXPECT_LT(p->velocity.x, -150);
}

TEST(Player, HeldJumpJumpsAgainAfterEachLanding) {
  FighterGame g;
  Player* p = standingPlayer(g);
  const double groundY = p->y;
  g.press(Key::SPACE);
  int takeOffs = 0;
  for (int i = 0; i < 150; ++i) {
    g.step();
    // A take-off leaves the frame at exactly the jump speed; in flight gravity has acted.
    if (p->velocity.y == -Player::JUMP_VELOCITY) ++takeOffs;
  }
  // A jump of 250 px/s lasts about 0.8 s in the air, then the next starts at once.
  EXPECT_GE(takeOffs, 3);
  g.release(Key::SPACE);
  g.step(60);
  EXPECT_FALSE(p->jumping);
  EXPECT_NEAR(p->y, groundY, 1e-9);
}

TEST(Player, AirControlIsAFifthOfTheGroundPush) {
  FighterGame g;
  Player* p = standingPlayer(g);
  g.tap(Key::SPACE);
  ASSERT_TRUE(p->jumping);
  g.press(Key::D);
  g.step();
  EXPECT_DOUBLE_EQ(p->acceleration.x, 400);
  g.step(20);
  // Still airborne: the speed approaches 200 with a time constant of half a second.
  ASSERT_TRUE(p->jumping);
  EXPECT_NEAR(p->velocity.x, 200 * (1 - std::pow(1 - 2.0 / 60, 20)), 1e-6);
}

// The play state's ladder rule: overlap the ladders, remember the column, report the contact.
void ladderRule(ArenaState& s, Player* p, Ladder* ladder) {
  s.onUpdate = [p, ladder](ArenaState&) {
    const bool touching = p->overlaps(*ladder);
    if (touching) p->ladderPosition(*p, *ladder);
    p->onLadder(touching);
  };
}

TEST(Player, ClimbsLaddersOnePixelAFrameAndHangsWithoutGravity) {
  FighterGame g;
  Player* p = standingPlayer(g, 100);
  Ladder* ladder = nullptr;
  g.enter([&](ArenaState& s) {
    p = flx::make<Player>(100, 270);
    s.add(p);
    s.grounded.push_back(p);
    ladder = flx::make<Ladder>(106, 150, 16, 150);
    ladderRule(s, p, ladder);
  });
  g.step(2);
  EXPECT_TRUE(p->isOnLadder);
  EXPECT_EQ(p->x, 100);  // no snap until up or down is held

  g.press(Key::W);
  g.step();
  EXPECT_EQ(p->x, 106);  // onto the ladder's column
  const double startY = p->y;
  g.step(40);
  EXPECT_NEAR(p->y, startY - 40, 1e-9);
  EXPECT_EQ(p->animation.name, "climb");
  EXPECT_TRUE(p->ignoreGravity);

  // Let go: he hangs where he is, and jump does nothing on a ladder.
  g.release(Key::W);
  g.press(Key::SPACE);
  g.step(30);
  EXPECT_NEAR(p->y, startY - 40, 1e-9);
  EXPECT_FALSE(p->jumping);
  EXPECT_EQ(p->velocity.y, 0);
  g.release(Key::SPACE);

  g.press(Key::S);
  g.step(10);
  EXPECT_NEAR(p->y, startY - 30, 1e-9);
  g.release(Key::S);

  // Walking off the ladder: gravity is back and he falls to the floor.
  g.press(Key::D);
  for (int i = 0; i < 60 && p->isOnLadder; ++i) g.step();
  ASSERT_FALSE(p->isOnLadder);
  g.release(Key::D);
  g.step(2);
  EXPECT_FALSE(p->ignoreGravity);
  EXPECT_GT(p->velocity.y, 0);
  g.step(60);
  EXPECT_NEAR(p->y + p->height, 300, 0.1);
}

TEST(Player, KillKeyDiesAtOnceAndRestartsThreeSecondsLater) {
  FighterGame g;
  Player* p = standingPlayer(g);
  g.press(Key::D);
  g.step(20);
  g.press(Key::K);
  g.step();
  const std::uint64_t deathFrame = g.game.frame();
  EXPECT_EQ(p->health, 0);
  EXPECT_TRUE(p->dead);
  EXPECT_EQ(p->animation.name, "die");
  EXPECT_FALSE(p->getArm()->visible);
  EXPECT_EQ(p->velocity.x, 0);
  EXPECT_EQ(p->acceleration.x, 0);
  EXPECT_EQ(FighterGame::timesPlayed(AssetPaths::bell__mp3), 1);

  // No longer steered, and dying again changes nothing.
  g.step(10);
  EXPECT_EQ(p->velocity.x, 0);
  p->die();
  EXPECT_EQ(FighterGame::timesPlayed(AssetPaths::bell__mp3), 1);

  const std::size_t switchesBefore = g.game.switchCount();
  g.step(static_cast<int>(deathFrame + 179 - g.game.frame()));
  EXPECT_EQ(p->counter, 2);
  EXPECT_EQ(g.game.switchCount(), switchesBefore);
  g.step();  // the 180th frame after death counts the third second and asks for the switch
  EXPECT_EQ(p->counter, 3);
  g.step();
  ASSERT_EQ(g.game.switchCount(), switchesBefore + 1);
  EXPECT_EQ(g.game.lastSwitch().frame, deathFrame + 181);
}

// A bow being drawn when Jim dies is put away: from the death on no charge cue starts or plays
// and no stars stream, until the level restarts.
TEST(Player, DeathPutsAwayTheBowBeingDrawn) {
  struct Case {
    const char* name;
    bool droneOut;    // the drone's bow is the one drawn
    int drawFrames;   // held before the death
  };
  const Case cases[] = {
      {"held bow, before its first cue", false, 30},
      {"held bow, fully drawn", false, 200},
      {"drone's bow, fully drawn", true, 200},
  };
  const char* cues[] = {"assets/sounds/charge1.wav", "assets/sounds/charge2.wav",
                        "assets/sounds/charge3.wav"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FighterGame g;
    Player* p = standingPlayer(g);
    if (c.droneOut) {
      g.tap(Key::F);
      ASSERT_NE(p->getDrone(), nullptr);
    }
    auto* bow = c.droneOut ? p->getDrone()->getBow() : dynamic_cast<ostrel::Bow*>(p->getArm());
    ASSERT_NE(bow, nullptr);
    g.mouse(true);
    g.step(c.drawFrames);
    ASSERT_TRUE(bow->charging);
    g.tap(Key::K);
    ASSERT_TRUE(p->dead);
    const std::size_t logAtDeath = flx::G::sound.log().size();
    // Up to the frame before the restart; the button stays held all along.
    for (int f = 0; f < 170; ++f) {
      g.step();
      ASSERT_FALSE(bow->charging) << f;
      ASSERT_EQ(bow->power, 0) << f;
      ASSERT_FALSE(bow->trailEmitter->emitting) << f;
      for (flx::Sound* s : {bow->charge1, bow->charge2, bow->charge3}) ASSERT_FALSE(s->playing()) << f;
    }
    const auto& log = flx::G::sound.log();
    for (std::size_t i = logAtDeath; i < log.size(); ++i) {
      for (const char* cue : cues) EXPECT_NE(log[i].path, cue) << "frame " << log[i].frame;
    }
  }
}

TEST(Player, VictoryReturnsToTheTitleThreeSecondsLater) {
  const std::string title = InitState::firstState()->className();
  for (bool diesAfterWinning : {false, true}) {
    SCOPED_TRACE(diesAfterWinning);
    FighterGame g;
    Player* p = standingPlayer(g);
    p->win();
    p->win();
    EXPECT_TRUE(p->hasWon);
    EXPECT_EQ(FighterGame::timesPlayed(AssetPaths::win__wav), 1);
    g.step(60);
    if (diesAfterWinning) {
      g.tap(Key::K);
      EXPECT_TRUE(p->dead);
    }
    // Still steered after winning (unless dead).
    const std::size_t before = g.game.switchCount();
    g.step(200);
    ASSERT_EQ(g.game.switchCount(), before + 1);
    EXPECT_EQ(g.game.lastSwitch().target, title);
  }
}

TEST(Player, NumberKeysSwapBowsWhichKeepTheirArrowsButNotTheirDraw) {
  FighterGame g;
  Player* p = standingPlayer(g);
  ASSERT_EQ(p->bows.size(), 4u);
  const flx::Group& members = *g.state;
  EXPECT_EQ(p->getArm(), p->bows[0]);
  EXPECT_TRUE(members.contains(p->bows[0]));
  for (std::size_t i = 1; i < 4; ++i) EXPECT_FALSE(members.contains(p->bows[i]));

  auto* basic = dynamic_cast<ostrel::Bow*>(p->bows[0]);
  auto* triple = dynamic_cast<ostrel::Bow*>(p->bows[1]);
  ASSERT_NE(basic, nullptr);
  ASSERT_NE(triple, nullptr);
  basic->setAmmo(7);
  g.tap(Key::TWO);
  EXPECT_EQ(p->currentBow, 1);
  EXPECT_EQ(p->getArm(), triple);
  EXPECT_FALSE(basic->alive);
  EXPECT_FALSE(members.contains(basic));
  EXPECT_TRUE(triple->alive && members.contains(triple));

  // The bow in hand again: nothing changes.
  triple->pullBack();
  p->selectBow(1);
  EXPECT_TRUE(triple->charging);

  // Put away half drawn, it comes back undrawn; the other kept its arrows.
  g.tap(Key::ONE);
  EXPECT_FALSE(triple->charging);
  EXPECT_EQ(p->getArm(), basic);
  EXPECT_TRUE(basic->alive);
  EXPECT_EQ(basic->getAmmo(), 7);
  EXPECT_EQ(p->getAmmo(), 7);
}

// Mouse lines for the next frame (e.g. "mouse down left\nmouse up left"), as real SDL events.
void mouseNextFrame(FighterGame& g, const std::string& lines) {
  std::string text;
  std::size_t from = 0;
  while (from < lines.size()) {
    const std::size_t nl = lines.find('\n', from);
    text += std::to_string(g.game.frame() + 1) + " " + lines.substr(from, nl - from) + "\n";
    from = nl == std::string::npos ? lines.size() : nl + 1;
  }
  flx::platform::ScriptPlayer(flx::InputScript::parse(text)).apply(g.game.frame() + 1);
}

TEST(Player, BothMouseEdgesInOneFrameActInTheOrderTheyHappened) {
  struct Case {
    const char* name;
    bool heldBefore;
    const char* sameFrame;
    bool chargingAfter;
  };
  const Case cases[] = {
      {"a quick click: pulled and released, launching nothing, at rest", false, "mouse down left\nmouse up left", false},
      {"held, let go and pulled again: drawing afresh", true, "mouse up left\nmouse down left", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FighterGame g;
    Player* p = standingPlayer(g);
    auto* bow = dynamic_cast<ostrel::Bow*>(p->getArm());
    ASSERT_NE(bow, nullptr);
    const int ammo = bow->getAmmo();
    if (c.heldBefore) {
      mouseNextFrame(g, "mouse down left");
      g.step(10);
      ASSERT_TRUE(bow->charging);
    }
    mouseNextFrame(g, c.sameFrame);
    g.step();
    EXPECT_EQ(bow->charging, c.chargingAfter);
    EXPECT_LT(bow->power, bow->minPower);
    EXPECT_EQ(bow->getAmmo(), ammo);
    g.step(40);
    EXPECT_EQ(bow->charging, c.chargingAfter) << "the bow does not go on drawing with the button up";
    if (!c.chargingAfter) {
      EXPECT_EQ(bow->power, 0);
      EXPECT_EQ(bow->animation.frameIndex, 0);
    }
  }
}

}  // namespace
