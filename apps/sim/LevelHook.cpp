// Levels for the runner. The play state does not exist yet, so --level falls back to the first
// state with a trace line.
#include "LevelHook.h"

#include <string>

#include "engine/core/Log.h"

std::unique_ptr<flx::State> makeLevelState(int level) {
  flx::log::trace("sim: level " + std::to_string(level) + " is not available; starting the first state");
  return nullptr;
}

int currentLevel() { return 0; }
