// Tools: random ranges and chances on the engine's generator, and the distance.
#include "ostrel/Tools.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/G.h"

using ostrel::Tools;

TEST(Tools, MyRandomCoversBothBoundsAndEqualBoundsDrawNothing) {
  flx::G::random.setSeed(77);
  std::set<int> seen;
  for (int i = 0; i < 3000; ++i) seen.insert(Tools::myRandom(5, 20));
  // Both bounds count, so 5 to 20 gives 20 - 5 + 1 = 16 values; with 3000 draws each is expected
  // about 187 times.
  EXPECT_EQ(seen.size(), 16u);
  EXPECT_EQ(*seen.begin(), 5);
  EXPECT_EQ(*seen.rbegin(), 20);
  const auto before = flx::G::random.draws();
  EXPECT_EQ(Tools::myRandom(4, 4), 4);
  // An unchanged draw count shows that equal bounds leave the generator's sequence where it was
  // for later callers.
  EXPECT_EQ(flx::G::random.draws(), before);
}

TEST(Tools, RandomChanceExtremesAndMiddle) {
  flx::G::random.setSeed(5);
  int half = 0;
  for (int i = 0; i < 4000; ++i) {
    EXPECT_FALSE(Tools::randomChance(0));
    EXPECT_TRUE(Tools::randomChance(100));
    half += Tools::randomChance(50);
  }
  // The spread of 4000 even chances is about 32, so a margin of 200 is more than six times that.
  EXPECT_NEAR(half, 2000, 200);
  // One draw per call.
  const auto before = flx::G::random.draws();
  Tools::randomChance(30);
  EXPECT_EQ(flx::G::random.draws(), before + 1);
}

TEST(Tools, GetDistanceIsSymmetricAndZeroForEqualPoints) {
  // The points lie 3 and 4 apart, so the distance is the square root of 9 + 16.
  const flx::Point a(1, 2), b(4, 6);
  EXPECT_DOUBLE_EQ(Tools::getDistance(a, b), 5);
  EXPECT_DOUBLE_EQ(Tools::getDistance(b, a), 5);
  EXPECT_DOUBLE_EQ(Tools::getDistance(a, a), 0);
}
