// The title menu as a new state: where a won level and the menu key lead.
#pragma once

#include <memory>

#include "engine/core/State.h"

// Start-up's first state stands in for the title menu until the menu screen exists; this is the
// one place to change when it does.
std::unique_ptr<flx::State> makeTitleMenu();
