// The generator's bounds, draw counting and reproducibility from a seed.
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <set>

TEST(Random, IntegerIncludesBothBoundsAndNothingElse) {
  flx::Random r(42);
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    const int v = r.integer(5, 20);
    ASSERT_GE(v, 5);
    ASSERT_LE(v, 20);
    seen.insert(v);
  }
  // 5 to 20 inclusive is 16 values. With about 312 draws expected for each, a missing one points
  // to a bound left out, not to bad luck.
  EXPECT_EQ(seen.size(), 16u);
}

TEST(Random, EqualBoundsMakeNoDrawAndReversedBoundsAreSwapped) {
  flx::Random r(3);
  EXPECT_EQ(r.integer(9, 9), 9);
  EXPECT_EQ(r.floating(2.5, 2.5), 2.5);
  EXPECT_EQ(r.draws(), 0u);
  std::set<int> seen;
  // Here each call costs one draw, unlike the equal bounds above, which must leave the stream
  // where it was.
  for (int i = 0; i < 500; ++i) seen.insert(r.integer(3, 1));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(r.draws(), 500u);
}

TEST(Random, FloatingStaysInHalfOpenRange) {
  flx::Random r(11);
  // Both start at the far end of the range, so the first value replaces them.
  double lo = 100;
  double hi = 0;
  for (int i = 0; i < 20000; ++i) {
    const double v = r.floating(0, 100);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 100);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 1);
  EXPECT_GT(hi, 99);
}

TEST(Random, ChanceExtremesAreCertain) {
  flx::Random r(5);
  int hits = 0;
  for (int i = 0; i < 2000; ++i) {
    EXPECT_FALSE(r.chance(0));
    EXPECT_TRUE(r.chance(100));
    hits += r.chance(50) ? 1 : 0;
  }
  // The standard deviation is about 22 hits, so 150 is a wide margin.
  EXPECT_NEAR(hits, 1000, 150);
}

TEST(Random, SameSeedSameStream) {
  flx::Random a(1234);
  flx::Random b(99);
  // Reseeding must wipe out the effect of seed 99 entirely.
  b.setSeed(1234);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.integer(0, 1000000), b.integer(0, 1000000));
  flx::Random c(1235);
  int same = 0;
  // By now a is 100 draws in, so its second hundred is compared with c's first; a few chance
  // matches are allowed.
  for (int i = 0; i < 100; ++i) same += a.integer(0, 1000000) == c.integer(0, 1000000) ? 1 : 0;
  EXPECT_LT(same, 5);
}
