// The game executable: the window, the assets, start-up, then the real-time loop.
#include "Main.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/Game.h"
#include "engine/platform/Platform.h"

// Ask hybrid-graphics drivers for the discrete GPU.
extern "C" {
__attribute__((visibility("default"))) unsigned long NvOptimusEnablement = 1;
__attribute__((visibility("default"))) int AmdPowerXpressRequestHighPerformance = 1;
}

int main() {
  flx::Game game(Main::windowConfig());
  // No window (no display, no renderer): the platform has said why in one line; nothing to run.
  if (!flx::platform::running()) return 1;
  // Only the runner reports what was played.
  flx::G::sound.keepLog = false;
  game.preload();
  Main entry(game);
  game.run();
  return 0;
}
