/*
 * Computes sine, cosine, arctangent and exponentials by shrinking the argument to a small range,
 * evaluating a polynomial there and undoing the shrinking. sin and cos share one reduction and
 * choose a kernel by quadrant; atan2 works on |y/x| and then restores the sign and half-plane;
 * exp2 hands its fractional part to exp, and both finish in scale. Nothing is stored between
 * calls. Special inputs are settled before any reduction. The grouping of the sums is part of the
 * result: reordering them, or letting the compiler do so, drops the small correction terms and
 * changes the last bits.
 */
#include "engine/math/Maths.h"

#include "engine/math/Numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace flx::math {
namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kPiLo = 1.22464679914735317720e-16;  // pi - kPi
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kTwoPi = 6.28318530717958623200e+00;

// pi/2 in three parts of 33 bits each: k times the first two is exact for the k used here.
constexpr double kInvHalfPi = 6.36619772367581382433e-01;
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624871116645580e-21;

// Minimax polynomials for sin and cos on [-pi/4, pi/4].
constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                 S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                 S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                 C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                 C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;

// Keeps r apart as the leading term; the rest is at most about r^3/6, so its rounding errors weigh
// little.
double sinKernel(double r) {
  const double z = r * r;
  return r + r * z * (S1 + z * (S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)))));
}
double cosKernel(double r) {
  const double z = r * r;
  const double hz = 0.5 * z;
  // hz is at most about 0.31, so w stays above 0.69 and 1.0 - w is exact; that lets the next line
  // recover the rounding error.
  const double w = 1.0 - hz;
  // 1 - z/2 rounded, plus what that rounding lost, plus the polynomial's tail.
  return w + (((1.0 - w) - hz) + z * z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6))))));
}

// x = k * pi/2 + r with |r| <= pi/4; returns k mod 4.
int reduce(double x, double& r) {
  // Far out the three-part reduction loses too much; fmod is exact, so this stays reproducible.
  if (std::abs(x) > 1e6) x = std::fmod(x, kTwoPi);
  // Rounds to the nearest multiple: x = 2 gives 1.273, so k = 1 and r = 0.4292.
  const double k = std::floor(x * kInvHalfPi + 0.5);
  // |k| stays below 2^20 here, so its product with a 33-bit part fits a double's 53 bits.
  // Subtracting the largest part first keeps the low digits of r.
  r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
  // The mask also works for negative k, where % would give a negative remainder: k = -1 becomes 3.
  return static_cast<int>(static_cast<std::int64_t>(k) & 3);
}

// atan on [0, inf): breakpoints at 7/16, 11/16, 19/16 and 39/16 with atan of 0.5, 1, 1.5 and inf
// in two parts each, then one polynomial.
constexpr double kAtanHi[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01,
                              9.82793723247329054082e-01, 1.57079632679489655800e+00};
// What each kAtanHi value cannot hold in one double; atanPositive adds it back while the sum is
// still small.
constexpr double kAtanLo[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17,
                              1.39033110312309984516e-17, 6.12323399573676603587e-17};
constexpr double kAtanT[] = {3.33333333333329318027e-01,  -1.99999999998764832476e-01,
                             1.42857142725034663711e-01,  -1.11111104054623557880e-01,
                             9.09088713343650656196e-02,  -7.69187620504482999495e-02,
                             6.66107313738753120669e-02,  -5.83357013379057348645e-02,
                             4.97687799461593236017e-02,  -3.65315727442169155270e-02,
                             1.62858201153657823623e-02};

double atanPositive(double x) {
  // Also catches an infinite quotient, when y / x overflowed in atan2.
  if (x > 7.3786976294838206464e19) return kAtanHi[3] + kAtanLo[3];  // 2^66: pi/2 to the last bit
  int id;
  if (x < 0.4375) {
    id = -1;
  } else if (x < 0.6875) {
    id = 0;
    // atan(x) = atan(c) + atan((x - c) / (1 + c * x)) with c = 0.5, top and bottom doubled. For x
    // = 0.6 the new x is 0.0769, and 0.4636 + 0.0768 = 0.5404.
    x = (2.0 * x - 1.0) / (2.0 + x);
  } else if (x < 1.1875) {
    id = 1;
    x = (x - 1.0) / (x + 1.0);
  } else if (x < 2.4375) {
    id = 2;
    x = (x - 1.5) / (1.0 + 1.5 * x);
  } else {
    id = 3;
    // The same identity with c at infinity: x = 4 becomes -0.25, and pi/2 - 0.2450 = 1.3258.
    x = -1.0 / x;
  }
  const double z = x * x;
  const double w = z * z;
  const double* T = kAtanT;
  // The even and odd coefficients run in separate chains over w = z * z; s1 + s2 is the whole
  // polynomial in z.
  const double s1 = z * (T[0] + w * (T[2] + w * (T[4] + w * (T[6] + w * (T[8] + w * T[10])))));
  const double s2 = w * (T[1] + w * (T[3] + w * (T[5] + w * (T[7] + w * T[9]))));
  if (id < 0) return x - x * (s1 + s2);
  return kAtanHi[id] - ((x * (s1 + s2) - kAtanLo[id]) - x);
}

// y * 2^k, exact while the result is a normal number.
double scale(double y, int k) {
  // Writes the biased exponent straight into the bits, which is right only for e in -1022..1023;
  // the loops below bring k into that range.
  const auto pow2 = [](int e) { return bitCast<double>(static_cast<std::uint64_t>(e + 1023) << 52); };
  // exp reaches k = 1024 just under its overflow limit, so the factor is applied as 2^1023 and
  // then 2.
  while (k > 1023) {
    y *= pow2(1023);
    k -= 1023;
  }
  while (k < -1022) {
    y *= pow2(-1022);
    k += 1022;
  }
  return y * pow2(k);
}

}  // namespace

double sin(double x) {
  // Must come before reduce, whose conversion of k to an integer is undefined for NaN and
  // infinity.
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  if (std::abs(x) <= 0.78539816339744830962) return sinKernel(x);
  double r;
  // Each quarter turn swaps sine and cosine and may flip the sign: sin(2) has k = 1, so it is
  // cos(0.4292) = 0.909.
  switch (reduce(x, r)) {
    case 0: return sinKernel(r);
    case 1: return cosKernel(r);
    case 2: return -sinKernel(r);
    default: return -cosKernel(r);
  }
}

double cos(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  if (std::abs(x) <= 0.78539816339744830962) return cosKernel(x);
  double r;
  // One quarter turn ahead of the table in sin: cos(2) has k = 1 and is -sin(0.4292) = -0.416.
  switch (reduce(x, r)) {
    case 0: return cosKernel(r);
    case 1: return -sinKernel(r);
    case 2: return -cosKernel(r);
    default: return sinKernel(r);
  }
}

double atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
  const bool yNegative = std::signbit(y);
  const auto withSign = [yNegative](double v) { return yNegative ? -v : v; };
  // Comes before the x == 0 test so that two zeros end here. signbit sees -0.0 as negative, which
  // x < 0 would not: y = 0 with x = -0.0 gives pi.
  if (y == 0) return std::signbit(x) ? withSign(kPi) : y;
  if (x == 0) return withSign(kHalfPi);
  if (std::isinf(x)) {
    // Infinity over infinity would be NaN, so the diagonals are given directly.
    if (std::isinf(y)) return withSign(std::signbit(x) ? 3 * kPi / 4 : kPi / 4);
    return std::signbit(x) ? withSign(kPi) : withSign(0.0);
  }
  if (std::isinf(y)) return withSign(kHalfPi);
  const double z = atanPositive(std::abs(y / x));
  if (!std::signbit(x)) return withSign(z);
  // Left half-plane: y = 1, x = -1 has z = pi/4 and gives 3*pi/4. kPiLo restores the part of pi
  // that kPi lacks.
  return withSign(kPi - (z - kPiLo));
}

double exp(double x) {
  if (std::isnan(x)) return x;
  // Beyond these two limits the result exceeds the largest double or rounds to zero; stopping here
  // also keeps k small enough for scale.
  if (x > 7.09782712893383973096e+02) return std::numeric_limits<double>::infinity();
  if (x < -7.45133219101941108420e+02) return 0.0;
  constexpr double kInvLn2 = 1.44269504088896338700e+00;
  constexpr double kLn2Hi = 6.93147180369123816490e-01;  // 32 bits: k * kLn2Hi is exact
  constexpr double kLn2Lo = 1.90821492927058770002e-10;
  constexpr double P1 = 1.66666666666666019037e-01, P2 = -2.77777777770155933842e-03,
                   P3 = 6.61375632143793436117e-05, P4 = -1.65339022054652515390e-06,
                   P5 = 4.13813679705723846039e-08;
  // Splits x into k * ln 2 + r with |r| up to about 0.347. For x = 1, k = 1 and r = 0.3069, so y =
  // 1.3591 and scale doubles it to 2.7183.
  const double k = std::floor(x * kInvLn2 + 0.5);
  const double hi = x - k * kLn2Hi;
  const double lo = k * kLn2Lo;
  const double r = hi - lo;
  const double t = r * r;
  const double c = r - t * (P1 + t * (P2 + t * (P3 + t * (P4 + t * P5))));
  // This is 1 + r + r * c / (2 - c), with hi and lo used separately because r has already lost the
  // rounding of hi - lo.
  const double y = 1.0 - ((lo - (r * c) / (2.0 - c)) - hi);
  return scale(y, static_cast<int>(k));
}

double exp2(double x) {
  if (std::isnan(x)) return x;
  if (x >= 1024) return std::numeric_limits<double>::infinity();
  if (x < -1080) return 0.0;
  constexpr double kLn2 = 6.93147180559945286227e-01;
  // For x = 2.5, k = 3 and the fraction is -0.5: 0.7071 * 8 = 5.657.
  const double k = std::floor(x + 0.5);
  // x - k is exact, so whole powers come out exact.
  return scale(exp((x - k) * kLn2), static_cast<int>(k));
}

}  // namespace flx::math
