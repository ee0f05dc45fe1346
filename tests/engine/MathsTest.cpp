// The game's own sin, cos, atan2, exp and exp2: the exact values the rules lean on, the exact bits
// every build must give, and agreement with the C library to within rounding.
#include "engine/math/Maths.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <limits>
#include <numbers>

namespace {

// The nearest double to pi, not pi itself: cos of it still rounds to exactly -1 and sin of its
// half to exactly 1, but sin of kPi is a tiny nonzero number, so the exact table has no such row.
constexpr double kPi = std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();

// One exact comparison. got and want meet through ==, so 0.0 and -0.0 count as equal and a NaN
// could never pass; those two cases get checks of their own after the loop.
struct Exact {
  const char* what;
  double got;
  double want;
};

TEST(Maths, ExactValuesAndEdges) {
  // atan2 takes y first, and the row names read y as growing downward: (1, 0) is "down" at pi/2.
  // The exp rows sit just outside the double range, since e^x overflows above about 709.78 and
  // rounds to zero below about -745. For exp2, -1074 gives the smallest subnormal and 1024 is the
  // first whole power too large to hold.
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
  // -0.0 == 0.0 holds, so only the sign bit can show that a negative zero y keeps its sign.
  EXPECT_TRUE(std::signbit(flx::math::atan2(-0.0, 2.0)));
}

// Within a few units in the last place of the C library over each function's useful range.
TEST(Maths, AgreesWithTheCLibraryToRounding) {
  // 2^-52, the gap between 1.0 and the next double. The tolerances below are multiples of it.
  const double eps = std::numeric_limits<double>::epsilon();
  // Sine and cosine get an absolute bound, about 4.4e-16, because their results pass through zero,
  // where a bound relative to the result would shrink to nothing. ASSERT ends the test at the
  // first miss, so one bad function doesn't print thousands of failures.
  for (double x = -200; x <= 200; x += 0.00731) {
    ASSERT_NEAR(flx::math::sin(x), std::sin(x), 2 * eps) << "sin " << x;
    ASSERT_NEAR(flx::math::cos(x), std::cos(x), 2 * eps) << "cos " << x;
  }
  // Both signs of y and x bring in all four quadrants. Results reach pi in size, and between 2 and
  // 4 neighbouring doubles lie 2 eps apart, so 4 eps allows two steps there.
  for (double y = -3; y <= 3; y += 0.0173) {
    for (double x = -3; x <= 3; x += 0.0191) {
      ASSERT_NEAR(flx::math::atan2(y, x), std::atan2(y, x), 4 * eps) << "atan2 " << y << " " << x;
    }
  }
  // Within 700 either way e^x stays finite and above the subnormals, so its full precision is
  // there to compare.
  for (double x = -700; x <= 700; x += 0.0137) {
    const double want = std::exp(x);
    // The bound scales with the result, which runs from about 1e-304 to 1e304: a fixed one would
    // be meaningless at one end and impossible at the other.
    ASSERT_NEAR(flx::math::exp(x), want, 2 * eps * want) << "exp " << x;
    const double want2 = std::exp2(x);
    ASSERT_NEAR(flx::math::exp2(x), want2, 3 * eps * want2) << "exp2 " << x;
  }
  // Far-out angles still give a value of sin's size rather than garbage.
  for (double x : {1e7, -3.5e9, 1e300}) {
    // A NaN fails this too, as every ordered comparison with NaN is false.
    EXPECT_LE(std::abs(flx::math::sin(x)), 1.0) << x;
    EXPECT_LE(std::abs(flx::math::cos(x)), 1.0) << x;
  }
}

// Replays agree across machines only while every build computes these to the same bit. A compiler,
// a flag (fused multiply-adds above all) or an edit that moves one bit fails here, naming the input.
struct Golden {
  const char* fn;
  // The first argument, which for atan2 is its y: the row with 0.3 and 1 expects atan(0.3), about
  // 0.2915.
  double x;
  double y;  // atan2's second argument
  // The expected result as its raw IEEE 754 pattern, so a last-bit change or a flipped zero sign
  // shows, where a tolerance or == on doubles would hide it.
  std::uint64_t bits;
};

// Runs the function a table row names. Taking a std::string makes the comparisons go by content
// rather than by pointer.
double call(const std::string& fn, double x, double y) {
  if (fn == "sin") return flx::math::sin(x);
  if (fn == "cos") return flx::math::cos(x);
  if (fn == "atan2") return flx::math::atan2(x, y);
  if (fn == "exp") return flx::math::exp(x);
  // Whatever name is left lands here, so a new function in the table needs its own test above this
  // line.
  return flx::math::exp2(x);
}

// Fixed-width text, so a failure prints patterns that line up and can be pasted into the table: 13
// becomes 0x000000000000000d. That is 18 characters and a terminator, within the 24 of the buffer.
// The cast matches %llx on platforms where uint64_t is unsigned long.
std::string hex(std::uint64_t bits) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(bits));
  return text;
}

TEST(Maths, BitPatternsStayFixed) {
  // Inputs across each function's branches, and the ones where a fused multiply-add rounds
  // differently from a multiply then an add.
  const Golden cases[] = {
      {"sin", 0x1.12e0be826d695p-30, 0, 0x3e112e0be826d695ULL},
      {"sin", 0x1.999999999999ap-4, 0, 0x3fb98eaecb8bcb2cULL},
      {"sin", -0x1.3333333333333p-2, 0, 0xbfd2e9cd95baba33ULL},
      {"sin", 0x1p-1, 0, 0x3fdeaee8744b05f0ULL},
      {"sin", 0x1p+0, 0, 0x3feaed548f090ceeULL},
      {"sin", 0x1.8p+0, 0, 0x3fefeb7a9b2c6d8bULL},
      {"sin", 0x1p+1, 0, 0x3fed18f6ead1b446ULL},
      {"sin", -0x1.4p+1, 0, 0xbfe326af0dcfcab0ULL},
      {"sin", 0x1.8p+1, 0, 0x3fc210386db6d55bULL},
      {"sin", 0x1p+2, 0, 0xbfe837b9dddc1eaeULL},
      {"sin", -0x1.6p+2, 0, 0x3fe693c94e0ab057ULL},
      {"sin", 0x1.4p+3, 0, 0xbfe1689ef5f34f53ULL},
      {"sin", 0x1.9p+6, 0, 0xbfe03425b78c4db8ULL},
      {"sin", -0x1.34a456d5cfaadp+10, 0, 0xbfb3fa00084ee3ddULL},
      {"sin", 0x1.81cd6e9e1b08ap+16, 0, 0x3fa5a0fd0d209b99ULL},
      {"sin", 0x1.6e36p+21, 0, 0xbfec1c972eab4aa8ULL},
      {"sin", -0x1.8c460aa64c2f8p+5, 0, 0x3fe55ed1fda5c690ULL},
      {"sin", -0x1.7ee703afb7e9p+5, 0, 0x3fe58d2ba50d7944ULL},
      {"sin", -0x1.7d2617c1bda5p+5, 0, 0x3fdfc8c367e8824eULL},
      {"sin", -0x1.8abd3c361134p+5, 0, 0x3fe984d5d93dacfdULL},
      {"sin", -0x1.816c56d5cfaacp+5, 0, 0x3febd238482db905ULL},
      {"sin", -0x1.7f734d6a161e4p+5, 0, 0x3fe71eb664efa8d8ULL},
      {"cos", 0x1.12e0be826d695p-30, 0, 0x3ff0000000000000ULL},
      {"cos", 0x1.999999999999ap-4, 0, 0x3fefd712f9a817c1ULL},
      {"cos", -0x1.3333333333333p-2, 0, 0x3fee921dd42f09baULL},
      {"cos", 0x1p-1, 0, 0x3fec1528065b7d50ULL},
      {"cos", 0x1p+0, 0, 0x3fe14a280fb5068cULL},
      {"cos", 0x1.8p+0, 0, 0x3fb21bd54fc5f9a7ULL},
      {"cos", 0x1p+1, 0, 0xbfdaa22657537205ULL},
      {"cos", -0x1.4p+1, 0, 0xbfe9a2f7ef858b7dULL},
      {"cos", 0x1.8p+1, 0, 0xbfefae04be85e5d2ULL},
      {"cos", 0x1p+2, 0, 0xbfe4eaa606db24c1ULL},
      {"cos", -0x1.6p+2, 0, 0x3fe6ad6c3c07d448ULL},
      {"cos", 0x1.4p+3, 0, 0xbfead9ac890c6b1fULL},
      {"cos", 0x1.9p+6, 0, 0x3feb981dbf665fdfULL},
      {"cos", -0x1.34a456d5cfaadp+10, 0, 0xbfefe7053dc31387ULL},
      {"cos", 0x1.81cd6e9e1b08ap+16, 0, 0x3feff8afef125a18ULL},
      {"cos", 0x1.6e36p+21, 0, 0x3fde93a150566282ULL},
      {"cos", -0x1.8c460aa64c2f8p+5, 0, 0x3fe7d17526fa8f6cULL},
      {"cos", -0x1.7ee703afb7e9p+5, 0, 0xbfe7a78cf827be43ULL},
      {"cos", -0x1.7d2617c1bda5p+5, 0, 0xbfebc65aa3187d6bULL},
      {"cos", -0x1.8abd3c361134p+5, 0, 0x3fe34ec3da539506ULL},
      {"cos", -0x1.816c56d5cfaacp+5, 0, 0xbfdf9f2573a9b4aeULL},
      {"cos", -0x1.7f734d6a161e4p+5, 0, 0xbfe61fb7ebe90d14ULL},
      {"atan2", 0x1.3333333333333p-2, 0x1p+0, 0x3fd2a73a661eaf06ULL},
      {"atan2", 0x1.3333333333333p-1, 0x1p+0, 0x3fe14b1dd5f90ce1ULL},
      {"atan2", 0x1.ccccccccccccdp-1, 0x1p+0, 0x3fe77338a80603beULL},
      {"atan2", 0x1.b333333333333p+0, 0x1p+0, 0x3ff0a00a3bce369fULL},
      {"atan2", 0x1.8p+1, 0x1p+0, 0x3ff3fc176b7a8560ULL},
      {"atan2", 0x1.9p+6, 0x1p+0, 0x3ff8f905eb2def22ULL},
      {"atan2", -0x1.999999999999ap-2, -0x1p+1, 0xc0078db734b4bab8ULL},
      {"atan2", 0x1.4p+1, -0x1.6666666666666p-1, 0x3ffd8039b3f8ab3dULL},
      {"atan2", -0x1.4f8b588e368f1p-17, 0x1.8p+1, 0xbecbf647612ec4b9ULL},
      {"atan2", 0x1.cp+2, -0x1.ep+2, 0x400320143b9f4160ULL},
      {"atan2", -0x1.c41bda5119c4p+2, 0x1.4cccccccccccdp+0, 0xbff6388ca64e0c65ULL},
      {"atan2", -0x1.34504816effcp+2, 0x1.4cccccccccccdp+0, 0xbff4ea5f0a54e62cULL},
      {"exp", -0x1.5e4p+9, 0, 0x00c4ff475c68ca02ULL},
      {"exp", -0x1.44p+4, 0, 0x3e1b93de1e27ca3bULL},
      {"exp", -0x1p+0, 0, 0x3fd78b56362cef38ULL},
      {"exp", -0x1.999999999999ap-4, 0, 0x3fecf46d99d52b3aULL},
      {"exp", 0x1.5798ee2308c3ap-27, 0, 0x3ff0000002af31dcULL},
      {"exp", 0x1.3333333333333p-2, 0, 0x3ff599058c8c1a96ULL},
      {"exp", 0x1p+0, 0, 0x4005bf0a8b14576aULL},
      {"exp", 0x1.4p+3, 0, 0x40d5829dcf950560ULL},
      {"exp", 0x1.62ccccccccccdp+6, 0, 0x47ef4705bbffae5cULL},
      {"exp", 0x1.f42p+8, 0, 0x6d07118e7d39646dULL},
      {"exp", 0x1.62cp+9, 0, 0x7fe81e9b4b52d0c9ULL},
      {"exp", 0x1.5b5cc63f1414bp+5, 0, 0x43d8f8e2a00b5ccbULL},
      {"exp2", -0x1.0b93333333333p+10, 0, 0x000000000000000dULL},
      {"exp2", -0x1.5p+3, 0, 0x3f46a09e667f3bccULL},
      {"exp2", -0x1.8p-1, 0, 0x3fe306fe0a31b715ULL},
      {"exp2", 0x1.999999999999ap-4, 0, 0x3ff125fbee250664ULL},
      {"exp2", 0x1.a666666666666p+1, 0, 0x4023b2c47bff8328ULL},
      {"exp2", 0x1.a733333333333p+5, 0, 0x433ddb680117ab0aULL},
      {"exp2", 0x1.ffcp+9, 0, 0x7fe6a09e667f3bccULL},
      {"exp2", -0x1.fa7dbf487fca8p+4, 0, 0x3df45003c69da914ULL},
      {"exp2", -0x1.0926e978d4fcp+4, 0, 0x3ee5869fc41b6667ULL},
      {"exp2", 0x1.8aa3d70a3d74ep+4, 0, 0x41795e7cd670f053ULL},
  };
  for (const Golden& c : cases) {
    const std::uint64_t got = std::bit_cast<std::uint64_t>(call(c.fn, c.x, c.y));
    // EXPECT carries on after a miss, so one run lists all the rows that moved. hexfloat prints
    // the input exactly, without decimal rounding.
    EXPECT_EQ(hex(got), hex(c.bits)) << c.fn << "(" << std::hexfloat << c.x << ", " << c.y << ")";
  }
}

// The same over a sweep of 7300 inputs a function, one digest of all the bits: about one input in
// a hundred changes when the polynomials are fused, so the table above may miss a change this finds.
TEST(Maths, SweepDigestStaysFixed) {
  std::uint64_t digest = 1469598103934665603ULL;  // FNV-1a over every result's bytes
  // Folds one result into the running digest, which it holds by reference. Each byte is mixed in
  // before the multiply, so the digest depends on the order of the results as well as their
  // values.
  const auto mix = [&digest](double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) {
      // Shifting takes the lowest byte first whatever the machine's byte order: 1.0 gives six zero
      // bytes, then 0xf0 and 0x3f.
      digest ^= (bits >> (8 * i)) & 0xff;
      // Unsigned overflow wraps modulo 2^64 by the language's rules, so the product is the same on
      // every compiler.
      digest *= 1099511628211ULL;
    }
  };
  for (int i = 0; i < 7300; ++i) {
    // Worked out from i instead of by repeated adding, so rounding errors don't pile up along the
    // sweep. It runs from -50 to 49.9963.
    const double x = -50 + i * 0.0137;
    mix(flx::math::sin(x));
    mix(flx::math::cos(x));
    mix(flx::math::exp(x));
    mix(flx::math::exp2(x));
    // x serves as atan2's y here, over a fixed positive second argument, so the sweep stays in the
    // right half-plane; the other half is left to the table.
    mix(flx::math::atan2(x, 1.3));
  }
  // A mismatch says only that some bit moved, not which input did it. The range, the step, the
  // functions and the order of the calls to mix all feed this constant, so changing any of them
  // changes it even when the maths is untouched.
  EXPECT_EQ(hex(digest), "0x1f7de070ba19a8df");
}

}  // namespace
