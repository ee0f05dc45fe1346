// xoshiro256** seeded through splitmix64: fast, 64-bit, and the same stream on every machine.
#include "engine/math/Random.h"

#include <utility>

namespace flx {
namespace {
std::uint64_t splitmix(std::uint64_t& s) {
  std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t v, int k) { return (v << k) | (v >> (64 - k)); }
}  // namespace

void Random::setSeed(std::uint64_t seed) {
  seed_ = seed;
  draws_ = 0;
  std::uint64_t s = seed;
  for (auto& word : state_) word = splitmix(s);
}

std::uint64_t Random::next() {
  ++draws_;
  const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

int Random::integer(int min, int max) {
  if (min == max) return min;
  if (min > max) std::swap(min, max);
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
  // Rejection keeps every value equally likely (no modulo bias).
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r = next();
  while (r >= limit) r = next();
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

double Random::floating(double min, double max) {
  if (min == max) return min;
  if (min > max) std::swap(min, max);
  // 53 random bits: a double in [0, 1).
  const double unit = static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
  const double v = min + (max - min) * unit;
  return v < max ? v : min;  // rounding can land on max for huge ranges
}

bool Random::chance(double percent) { return floating(0, 100) < percent; }

int Random::sign() { return (next() >> 63) ? 1 : -1; }

}  // namespace flx
