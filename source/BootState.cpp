// The first screen until the levels exist.
#include "BootState.h"

#include "engine/core/G.h"

void BootState::create() { flx::G::camera.bgColor = flx::Color::BLACK; }
