// The spawn horse: its size, and its rare meals that run to their end once begun.
#include "ostrel/Spawn.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Make.h"
#include "game/SceneryGame.h"

namespace {

using scenerytest::SceneState;
using scenerytest::SceneryGame;

TEST(Spawn, KeepsThePicturesSizeWhateverTheObjectsSize) {
  SceneryGame g;
  ostrel::Spawn* horse = nullptr;
  g.enter([&](SceneState& s) { horse = static_cast<ostrel::Spawn*>(s.add(flx::make<ostrel::Spawn>(80, 576, 200, 8))); });
  EXPECT_EQ(horse->x, 80);
  EXPECT_EQ(horse->y, 576);
  EXPECT_EQ(horse->width, 44);
  EXPECT_EQ(horse->height, 32);
  EXPECT_EQ(horse->animation.frameIndex, 0);
}

TEST(Spawn, EatsNowAndThenAndAMealIsNeverRestarted) {
  SceneryGame g;
  std::vector<ostrel::Spawn*> horses;
  // Where each horse was in its meal last frame (-1: not eating), checked before the members move.
  std::vector<int> step(60, -1);
  int meals = 0;
  int restarts = 0;
  g.enter(
      [&](SceneState& s) {
        for (int i = 0; i < 60; ++i) horses.push_back(static_cast<ostrel::Spawn*>(s.add(flx::make<ostrel::Spawn>(0, 0, 0, 0))));
      },
      [&](SceneState&) {
        for (std::size_t i = 0; i < horses.size(); ++i) {
          const auto& a = horses[i]->animation;
          const int now = a.name == "eat" && !a.finished ? a.curFrame() : -1;
          if (now >= 0 && step[i] < 0) ++meals;
          if (now >= 0 && step[i] > now) ++restarts;
          step[i] = now;
        }
      });
  g.step(1200);
  // 60 horses over 20 s at one chance in 1001 a frame: about 72 meals begin, fewer as each lasts 4 s.
  EXPECT_GT(meals, 25);
  EXPECT_LT(meals, 90);
  EXPECT_EQ(restarts, 0);
  for (const ostrel::Spawn* h : horses) {
    if (h->animation.name == "eat" && h->animation.finished) {
      EXPECT_EQ(h->animation.frameIndex, 0);
    }
  }
}

}  // namespace
