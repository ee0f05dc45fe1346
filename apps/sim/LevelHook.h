// The runner's one door into the levels: --level N asks here for the play state of level N.
#pragma once

#include <memory>

#include "engine/core/State.h"

class PlayState;

// The play state of level `level`, or nullptr when there is none (the runner then starts the
// normal first state).
std::unique_ptr<flx::State> makeLevelState(int level);
// How many levels the game has: --level takes 1 to this.
int levelCount();
// The level being played for the report's "level" field; 0 when no level is running.
int currentLevel();
// The play state running now, or nullptr when the state is another one (a menu).
const PlayState* currentPlayState();
