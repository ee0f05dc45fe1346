// Parsing doubles by from_chars's rules on any library: the strtod path must agree with the
// library's own from_chars, bit for bit and in where it stops, and every double must round-trip.
#include "engine/math/Numbers.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <system_error>

namespace {

using flx::math::bitCast;
using flx::math::detail::parseDoubleByStrtod;

struct ParseCase {
  const char* text;
  std::size_t consumed;  // where parsing stops; 0 with an error means nothing was read
  std::errc ec;
  double value;          // the value when ec is success (NaN cases compare as NaN)
};

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const ParseCase kCases[] = {
    {"0", 1, std::errc(), 0.0},
    {"-0", 2, std::errc(), -0.0},
    {"1.5", 3, std::errc(), 1.5},
    {"-12.25e1", 8, std::errc(), -122.5},
    {".5", 2, std::errc(), 0.5},
    {"5.", 2, std::errc(), 5.0},
    {"1e", 1, std::errc(), 1.0},        // an exponent without digits is not part of the number
    {"1e+", 1, std::errc(), 1.0},
    {"2E-2", 4, std::errc(), 0.02},
    {"0.1", 3, std::errc(), 0.1},
    {"3 ", 1, std::errc(), 3.0},
    {"7x", 1, std::errc(), 7.0},
    {"0x10", 1, std::errc(), 0.0},       // no hex: the 0 alone
    {"inf", 3, std::errc(), kInfinity},
    {"-Infinity", 9, std::errc(), -kInfinity},
    {"INFx", 3, std::errc(), kInfinity},
    {"nan", 3, std::errc(), kNaN},
    {"nan(123)", 8, std::errc(), kNaN},
    {"nan(12", 3, std::errc(), kNaN},
    {"1e400", 5, std::errc::result_out_of_range, 0},
    {"-1e400", 6, std::errc::result_out_of_range, 0},
    {"1e-400", 6, std::errc::result_out_of_range, 0},
    {"4.9e-324", 8, std::errc(), 4.9406564584124654e-324},    // the smallest subnormal
    {"2.2250738585072011e-308", 23, std::errc(), 2.2250738585072009e-308},
    {"1.7976931348623157e308", 22, std::errc(), 1.7976931348623157e308},
    {"9007199254740993", 16, std::errc(), 9007199254740992.0},  // a tie: to even
    {"0.30000000000000004441", 22, std::errc(), 0.30000000000000004},
    {"", 0, std::errc::invalid_argument, 0},
    {"+1", 0, std::errc::invalid_argument, 0},
    {" 1", 0, std::errc::invalid_argument, 0},
    {"-", 0, std::errc::invalid_argument, 0},
    {".", 0, std::errc::invalid_argument, 0},
    {"e5", 0, std::errc::invalid_argument, 0},
    {"in", 0, std::errc::invalid_argument, 0},
    {"1,5", 1, std::errc(), 1.0},  // no locale: a comma ends the number
};

void expectCase(const ParseCase& c, std::from_chars_result r, double got, const char* first) {
  EXPECT_EQ(r.ec, c.ec);
  EXPECT_EQ(static_cast<std::size_t>(r.ptr - first), c.consumed);
  if (c.ec != std::errc()) {
    EXPECT_EQ(got, -99.0) << "the value must be left alone";
  } else if (std::isnan(c.value)) {
    EXPECT_TRUE(std::isnan(got));
  } else {
    EXPECT_EQ(bitCast<std::uint64_t>(got), bitCast<std::uint64_t>(c.value)) << got;
  }
}

TEST(Numbers, ParsesByFromCharsRules) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    const char* first = text.data();
    const char* last = first + text.size();
    double byStrtod = -99.0;
    const auto r1 = parseDoubleByStrtod(first, last, byStrtod);
    expectCase(c, r1, byStrtod, first);
    double used = -99.0;
    const auto r2 = flx::math::parseDouble(first, last, used);
    expectCase(c, r2, used, first);
  }
}

// The end of the range is where parsing stops, whatever follows in memory.
TEST(Numbers, StopsAtTheEndOfTheRange) {
  const char text[] = "1.25e3";
  double v = 0;
  auto r = parseDoubleByStrtod(text, text + 3, v);  // "1.2"
  EXPECT_EQ(r.ec, std::errc());
  EXPECT_EQ(r.ptr, text + 3);
  EXPECT_EQ(v, 1.2);
  r = parseDoubleByStrtod(text, text + 5, v);  // "1.25e": the e without digits is left
  EXPECT_EQ(r.ptr, text + 4);
  EXPECT_EQ(v, 1.25);
}

// Every double printed with 17 digits reads back to the same bits, from random bit patterns
// across the whole range, subnormals included.
TEST(Numbers, EveryDoubleRoundTrips) {
  std::mt19937_64 rng(20);
  for (int i = 0; i < 200000; ++i) {
    const double d = bitCast<double>(rng());
    if (!std::isfinite(d)) continue;
    char buf[40];
    const int n = std::snprintf(buf, sizeof buf, "%.17g", d);
    double back = 0;
    const auto r = parseDoubleByStrtod(buf, buf + n, back);
    ASSERT_EQ(r.ec, std::errc()) << buf;
    ASSERT_EQ(r.ptr, buf + n) << buf;
    ASSERT_EQ(bitCast<std::uint64_t>(back), bitCast<std::uint64_t>(d)) << buf;
  }
}

TEST(Numbers, BitCastKeepsTheBits) {
  EXPECT_EQ(bitCast<std::uint64_t>(1.0), 0x3FF0000000000000ull);
  EXPECT_EQ(bitCast<std::uint64_t>(-0.0), 0x8000000000000000ull);
  EXPECT_EQ(bitCast<double>(std::uint64_t{0x4009200000000000ull}), 3.140625);
  EXPECT_EQ(bitCast<std::uint32_t>(1.0f), 0x3F800000u);
}

}  // namespace
