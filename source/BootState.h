// The first screen until the levels exist: only the camera's background and the cursor.
#pragma once

#include "engine/core/State.h"

class BootState final : public flx::State {
 public:
  void create() override;
};
