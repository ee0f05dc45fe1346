// A state that runs a test's callback in every update, after the frame's input was read.
#pragma once

#include <functional>

#include "engine/core/State.h"

namespace qhtest {

class ProbeState final : public flx::State {
 public:
  void update(double elapsed) override {
    if (probe) probe();
    State::update(elapsed);
  }
  std::function<void()> probe;
};

}  // namespace qhtest
