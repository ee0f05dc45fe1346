// The game's own sin, cos, atan2, exp and exp2: the exact values the rules lean on, and agreement
// with the C library to within rounding across the ranges the game uses.
#include "engine/math/Maths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Exact {
  const char* what;
  double got;
  double want;
};

TEST(Maths, ExactValuesAndEdges) {
  const Exact cases[] = {
      {"sin 0", flx::math::sin(0.0), 0.0},
      {"cos 0", flx::math::cos(0.0), 1.0},
      {"sin pi/2", flx::math::sin(kPi / 2), 1.0},
      {"cos pi", flx::math::cos(kPi), -1.0},
      {"atan2 right", flx::math::atan2(0.0, 1.0), 0.0},
      {"atan2 down", flx::math::atan2(1.0, 0.0), kPi / 2},
      {"atan2 up", flx::math::atan2(-1.0, 0.0), -kPi / 2},
      {"atan2 left", flx::math::atan2(0.0, -1.0), kPi},
      {"atan2 left below", flx::math::atan2(-0.0, -1.0), -kPi},
      {"atan2 diagonal", flx::math::atan2(1.0, 1.0), kPi / 4},
      {"atan2 back diagonal", flx::math::atan2(-1.0, -1.0), -3 * kPi / 4},
      {"atan2 far right", flx::math::atan2(1.0, kInf), 0.0},
      {"atan2 straight down", flx::math::atan2(kInf, 5.0), kPi / 2},
      {"exp 0", flx::math::exp(0.0), 1.0},
      {"exp overflow", flx::math::exp(710.0), kInf},
      {"exp underflow", flx::math::exp(-800.0), 0.0},
      {"exp -inf", flx::math::exp(-kInf), 0.0},
      {"exp2 10", flx::math::exp2(10.0), 1024.0},
      {"exp2 -10", flx::math::exp2(-10.0), 1.0 / 1024},
      {"exp2 -1074", flx::math::exp2(-1074.0), std::numeric_limits<double>::denorm_min()},
      {"exp2 1024", flx::math::exp2(1024.0), kInf},
  };
  for (const Exact& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  EXPECT_TRUE(std::isnan(flx::math::sin(kInf)));
  EXPECT_TRUE(std::isnan(flx::math::cos(-kInf)));
  EXPECT_TRUE(std::isnan(flx::math::atan2(std::nan(""), 1.0)));
  EXPECT_TRUE(std::signbit(flx::math::atan2(-0.0, 2.0)));
}

// Within a few units in the last place of the C library over each function's useful range.
TEST(Maths, AgreesWithTheCLibraryToRounding) {
  const double eps = std::numeric_limits<double>::epsilon();
  for (double x = -200; x <= 200; x += 0.00731) {
    ASSERT_NEAR(flx::math::sin(x), std::sin(x), 2 * eps) << "sin " << x;
    ASSERT_NEAR(flx::math::cos(x), std::cos(x), 2 * eps) << "cos " << x;
  }
  for (double y = -3; y <= 3; y += 0.0173) {
    for (double x = -3; x <= 3; x += 0.0191) {
      ASSERT_NEAR(flx::math::atan2(y, x), std::atan2(y, x), 4 * eps) << "atan2 " << y << " " << x;
    }
  }
  for (double x = -700; x <= 700; x += 0.0137) {
    const double want = std::exp(x);
    ASSERT_NEAR(flx::math::exp(x), want, 2 * eps * want) << "exp " << x;
    const double want2 = std::exp2(x);
    ASSERT_NEAR(flx::math::exp2(x), want2, 3 * eps * want2) << "exp2 " << x;
  }
  // Far-out angles still give a value of sin's size rather than garbage.
  for (double x : {1e7, -3.5e9, 1e300}) {
    EXPECT_LE(std::abs(flx::math::sin(x)), 1.0) << x;
    EXPECT_LE(std::abs(flx::math::cos(x)), 1.0) << x;
  }
}

}  // namespace
