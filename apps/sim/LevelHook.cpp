// Levels for the runner: --level N starts the play state of level N.
#include "LevelHook.h"

#include "Levels.h"
#include "PlayState.h"
#include "engine/core/G.h"

std::unique_ptr<flx::State> makeLevelState(int level) {
  if (level < 1 || level > levelCount()) return nullptr;
  return std::make_unique<PlayState>(level);
}

int levelCount() { return static_cast<int>(Levels::all().size()); }

const PlayState* currentPlayState() { return dynamic_cast<const PlayState*>(flx::G::state()); }

int currentLevel() { return currentPlayState() ? PlayState::levelOn : 0; }
