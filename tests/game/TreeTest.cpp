// Trees: about one in six shows the bird, and each keeps its choice for the whole level.
#include "ostrel/Tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Make.h"
#include "game/SceneryGame.h"

namespace {

using scenerytest::SceneState;
using scenerytest::SceneryGame;

TEST(Tree, AboutOneInSixHasTheBirdAndNoneChangesItsMind) {
  SceneryGame g;
  std::vector<ostrel::Tree*> trees;
  g.enter([&](SceneState& s) {
    for (int i = 0; i < 600; ++i) trees.push_back(static_cast<ostrel::Tree*>(s.add(flx::make<ostrel::Tree>(i * 48, 0))));
  });
  std::vector<bool> bird;
  for (const ostrel::Tree* t : trees) {
    EXPECT_EQ(t->width, 48);
    EXPECT_EQ(t->height, 64);
    bird.push_back(t->animation.name == "bird");
    EXPECT_EQ(t->animation.name, bird.back() ? "bird" : "still");
  }
  const auto withBird = std::count(bird.begin(), bird.end(), true);
  EXPECT_GT(withBird, 70);  // 100 expected
  EXPECT_LT(withBird, 130);

  // A third of a second on, the birds have moved and every tree still shows what it chose.
  g.step(20);
  std::vector<int> framesSeen(4, 0);
  for (std::size_t i = 0; i < trees.size(); ++i) {
    EXPECT_EQ(trees[i]->animation.name == "bird", bird[i]) << i;
    if (bird[i]) {
      ++framesSeen[static_cast<std::size_t>(trees[i]->animation.frameIndex)];
    } else {
      EXPECT_EQ(trees[i]->animation.frameIndex, 0);
    }
  }
  const int birdFrame = 21 * 8 / 60 % 4;  // 21 updates into an 8 fps loop over frames 0..3
  EXPECT_EQ(framesSeen[static_cast<std::size_t>(birdFrame)], withBird);
}

}  // namespace
