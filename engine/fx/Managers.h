// Hooks the tween and timer managers onto the engine's manager step, once, in that order.
#pragma once

namespace flx::fx {

void hookManagers();

}  // namespace flx::fx
