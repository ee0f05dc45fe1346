// The play state's rules for Jim in a real level: touch damage, doors pushed by enemies, the menu key.
#include <gtest/gtest.h>

#include <memory>

#include "FighterGame.h"
#include "InitState.h"
#include "PlayState.h"
#include "engine/audio/Sound.h"
#include "engine/core/Make.h"
#include "ostrel/Door.h"
#include "ostrel/Player.h"

namespace {

using fightertest::FighterGame;
using flx::Key;

PlayState* enterLevel(FighterGame& g, int level) {
  auto s = std::make_unique<PlayState>(level);
  PlayState* raw = s.get();
  flx::G::switchState(std::move(s));
  g.step();
  return raw;
}

// A body in the enemies group, standing where `at` is; it is never updated, so it stays put.
flx::Object* touchingEnemy(PlayState* level, const flx::Object& at) {
  auto* e = flx::make<flx::Object>(at.x, at.y, 16, 30);
  level->enemies->add(e);
  return e;
}

TEST(PlayStateFighterRules, LiveEnemyContactHurtsEveryFrameADeadOneNever) {
  FighterGame g;
  PlayState* level = enterLevel(g, 1);
  ASSERT_NE(level->jim, nullptr);
  ostrel::Player* jim = level->jim;
  g.step(30);  // standing on the courtyard
  flx::Object* enemy = touchingEnemy(level, *jim);
  g.step(10);
  EXPECT_EQ(jim->health, 10000 - 10 * 100);
  enemy->alive = false;
  g.step(10);
  EXPECT_EQ(jim->health, 9000);
  // A hundred frames of contact kill him.
  enemy->alive = true;
  g.step(90);
  EXPECT_TRUE(jim->dead);
}

TEST(PlayStateFighterRules, EnemiesPassingThroughADoorSwingIt) {
  FighterGame g;
  PlayState* level = enterLevel(g, 1);
  auto* door = static_cast<ostrel::Door*>(level->doors->members().front());
  flx::Object* enemy = touchingEnemy(level, *door);
  enemy->velocity.x = -150;
  g.step();
  EXPECT_DOUBLE_EQ(door->doorSpeed, -0.15 / 1.02);
  EXPECT_LT(door->scale.x, 0.2);
}

TEST(PlayStateFighterRules, MenuKeyStopsTheMusicAtOnceAndLeavesNextFrame) {
  FighterGame g;
  enterLevel(g, 1);
  ASSERT_NE(flx::G::sound.music, nullptr);
  ASSERT_TRUE(flx::G::sound.music->playing());
  const std::size_t before = g.game.switchCount();
  g.press(Key::ESCAPE);
  g.step();
  EXPECT_FALSE(flx::G::sound.music->playing());
  EXPECT_EQ(g.game.switchCount(), before);
  g.step();
  ASSERT_EQ(g.game.switchCount(), before + 1);
  EXPECT_EQ(g.game.lastSwitch().target, InitState::firstState()->className());
}

}  // namespace
