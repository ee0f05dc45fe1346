// The title menu state for every switch that leads there.
#include "TitleMenu.h"

#include "MenuState.h"

std::unique_ptr<flx::State> makeTitleMenu() { return std::make_unique<MenuState>(); }
