// The seedable random number generator behind flx::G::random (one stream, reproducible from its seed).
#pragma once

#include <cstdint>

namespace flx {

class Random final {
 public:
  explicit Random(std::uint64_t seed = 1) { setSeed(seed); }

  void setSeed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  // A whole number from min to max, both included. min == max returns min without a draw;
  // min > max is swapped.
  int integer(int min, int max);
  // A number in [min, max); min == max returns min without a draw; min > max is swapped.
  double floating(double min = 0, double max = 1);
  // True with the given percentage (0 never, 100 always); one draw.
  bool chance(double percent = 50);
  // A uniformly random sign, -1 or 1; one draw.
  int sign();

  // The raw 64-bit output; every other call is built on it.
  std::uint64_t next();
  // How many raw draws were made since the last setSeed (tests and the runner's report use it).
  std::uint64_t draws() const { return draws_; }

 private:
  std::uint64_t state_[4] = {};
  std::uint64_t seed_ = 1;
  std::uint64_t draws_ = 0;
};

}  // namespace flx
