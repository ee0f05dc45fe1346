// Runs the real game for the command line: headless as fast as it can, or in a window in real time.
#pragma once

#include <ostream>

#include "SimOptions.h"

class SimRunner final {
 public:
  // Writes the trace (with --trace), the bench figures and the report line to `out`, and the
  // runner's own error lines to `err` (with or without --trace); returns the process exit code.
  static int run(const SimOptions& options, std::ostream& out, std::ostream& err);
};
