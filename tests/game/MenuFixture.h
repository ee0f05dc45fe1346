// A headless game for the menu tests: Controls on preUpdate as start-up hooks it, silence at the end.
#pragma once

#include <string>

#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/G.h"
#include "engine/core/Log.h"
#include "ostrel/Controls.h"
#include "support/TestGame.h"

namespace qhtest {

class MenuGame {
 public:
  explicit MenuGame(const std::string& script = {}) {
    ostrel::Controls::resetState();
    flx::log::setEcho(false);
    flx::G::sound.stopAll();
    flx::G::sound.clearLog();
    // The mouse keeps its place from an earlier game in this process; a menu test starts with it
    // in the top-left corner, away from every button.
    flx::G::mouse.screenX = flx::G::mouse.screenY = 0;
    flx::G::mouse.x = flx::G::mouse.y = 0;
    if (!script.empty()) tg.script(script);
    flx::G::signals.preUpdate.add(&ostrel::Controls::update);
  }
  ~MenuGame() {
    // The menu tune must not outlive the audio device.
    flx::G::sound.stopAll();
    ostrel::Controls::resetState();
    flx::log::setEcho(true);
  }
  template <typename S>
  S* start() {
    return tg.start<S>();
  }
  // Runs frames until `frame` (absolute, frame 1 being start()'s).
  void stepTo(std::uint64_t frame) {
    while (tg.game->frame() < frame) tg.step();
  }
  std::string stateName() const { return flx::G::state() ? flx::G::state()->className() : "none"; }

  TestGame tg;
};

}  // namespace qhtest
