// Registration of the effect managers on G::signals.updateManagers.
#include "engine/fx/Managers.h"

#include "engine/core/Globals.h"
#include "engine/fx/Timer.h"
#include "engine/fx/Tween.h"

namespace flx::fx {

void hookManagers() {
  static bool hooked = false;
  if (hooked) return;
  hooked = true;
  // Tweens before timers: a timer that starts a fade sees it move from the next frame, as a
  // fade started in the state's update would.
  G::signals.updateManagers.add([](double elapsed) { Tween::updateAll(elapsed); });
  G::signals.updateManagers.add([](double elapsed) { Timer::updateAll(elapsed); });
}

}  // namespace flx::fx
