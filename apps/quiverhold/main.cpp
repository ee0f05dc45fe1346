// The game executable: the window, the assets, start-up, then the real-time loop.
#include "ApplicationSettings.h"
#include "Main.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/Assets.h"
#include "engine/core/Game.h"
#include "engine/platform/LogFile.h"
#include "engine/platform/Platform.h"

// Ask hybrid-graphics drivers for the discrete GPU: the two symbols the executable exports.
#ifdef _WIN32
#define QH_EXPORT __declspec(dllexport)
#else
#define QH_EXPORT __attribute__((visibility("default")))
#endif
extern "C" {
QH_EXPORT unsigned long NvOptimusEnablement = 1;
QH_EXPORT int AmdPowerXpressRequestHighPerformance = 1;
}

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// What the page's test asks the running game: how many frames have updated (a hidden tab must
// add none).
namespace {
flx::Game* pageGame = nullptr;
}
extern "C" EMSCRIPTEN_KEEPALIVE double quiverhold_updates() {
  return pageGame ? static_cast<double>(pageGame->updates()) : 0.0;
}
#endif

int main() {
#ifdef _WIN32
  // A GUI program has no console: the trace lines also go where a player (and the README) finds
  // them, in the player's own folder. Elsewhere stderr is where they are looked for.
  const flx::platform::LogFile logFile(
      flx::platform::prefPath(std::string(ApplicationSettings::company), std::string(ApplicationSettings::name)),
      std::string(ApplicationSettings::name) + " " + std::string(ApplicationSettings::version));
#endif
  flx::assets::setInstalledDataDir(QH_INSTALLED_DATA_DIR);
  flx::Game game(Main::windowConfig());
  // No window (no display, no renderer): the platform has said why in one line; nothing to run.
  if (!flx::platform::running()) return 1;
  // Only the runner reports what was played.
  flx::G::sound.keepLog = false;
  game.preload();
  Main entry(game);
#ifdef __EMSCRIPTEN__
  pageGame = &game;
#endif
  // In the browser this never returns: the page runs the loop, and main's frame stays for it.
  game.run();
  return 0;
}
