// The speed of a velocity vector.
#include "helpers/VelocityHelpers.h"

#include <gtest/gtest.h>

// Squaring drops the signs: (3, -4) gives the root of 9 + 16, and -600 along one axis gives 600.
TEST(VelocityHelpers, TotalVelocityIsTheVectorLength) {
  EXPECT_DOUBLE_EQ(helpers::VelocityHelpers::getTotalVelocity({3, -4}), 5);
  EXPECT_DOUBLE_EQ(helpers::VelocityHelpers::getTotalVelocity({0, 0}), 0);
  EXPECT_DOUBLE_EQ(helpers::VelocityHelpers::getTotalVelocity({-600, 0}), 600);
}
