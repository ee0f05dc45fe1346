// The title menu state for every switch that leads there.
#include "TitleMenu.h"

#include "InitState.h"

std::unique_ptr<flx::State> makeTitleMenu() { return InitState::firstState(); }
