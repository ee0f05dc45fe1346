// The title menu as a new state: where a won level and the menu key lead.
#pragma once

#include <memory>

#include "engine/core/State.h"

// A new title screen (MenuState), for every switch that leads back to it.
std::unique_ptr<flx::State> makeTitleMenu();
