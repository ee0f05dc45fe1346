// A burning heap of tyres: thick smoke that always leans right, and fast flames.
#pragma once

#include "ostrel/Fire.h"

namespace ostrel {

class Tirefire final : public Fire {
 public:
  // Top-left at (x, y); smoke and flames leave from (x + 32, y + 22), the top of the heap.
  Tirefire(double px, double py);
};

}  // namespace ostrel
