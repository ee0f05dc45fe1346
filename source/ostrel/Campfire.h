// A small campfire: a gentle stream of smoke straight up, and flames.
#pragma once

#include "ostrel/Fire.h"

namespace ostrel {

class Campfire final : public Fire {
 public:
  // Top-left at (x, y); smoke and flames leave from its centre, (x + 8, y + 8).
  Campfire(double px, double py);
};

}  // namespace ostrel
